/*
 * Opens the pad's screen on entry, or keeps the request in awaitingArrival_ and asks TryOpen again
 * on each stay until navigation has brought the avatar near enough.
 */
#include "Home/LayerTrigger.h"

#include "Home/Worker.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"

void LayerTrigger::OnEnable() { startTime = engine::Time::time(); }

Worker* LayerTrigger::AvatarOf(engine::Collider* other) {
    if (!other || other->gameObject()->tag() != "Player") return nullptr;
    Worker* worker = other->gameObject()->GetComponentInParent<Worker>();
    return worker && worker->IsPlayer() ? worker : nullptr;
}

bool LayerTrigger::TryOpen(const Worker& avatar) {
    const engine::NavMeshAgent* agent = avatar.agent.get();
    avatarAutoWalks_ = agent && agent->enabled();
    // A destination 3 units away postpones the opening; one 0.8 away lets it through.
    if (avatarAutoWalks_ &&
        engine::Vector3::Distance(agent->destination(), avatar.transform()->position()) > kArrivalReach)
        return false;
    // OpenLayer reads avatarAutoWalks_ for the flash, so the flag may be cleared only after this
    // call.
    OpenLayer(false);
    avatarAutoWalks_ = false;
    return true;
}

void LayerTrigger::OnTriggerEnter(engine::Collider* other) {
    Worker* avatar = AvatarOf(other);
    // An entry within the first second starts no wait either, so staying on the pad does not make
    // up for it.
    if (!avatar || engine::Time::time() - startTime < kArmSeconds) return;
    awaitingArrival_ = !TryOpen(*avatar);
}

void LayerTrigger::OnTriggerStay(engine::Collider* other) {
    if (!awaitingArrival_) return;
    if (Worker* avatar = AvatarOf(other)) awaitingArrival_ = !TryOpen(*avatar);
}

void LayerTrigger::OnTriggerExit(engine::Collider* other) {
    if (AvatarOf(other)) awaitingArrival_ = false;
}

void LayerTrigger::OpenLayer(bool isGuide) {
    if (openLayer) openLayer(*this, isGuide || avatarAutoWalks_);
}

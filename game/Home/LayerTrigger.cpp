#include "Home/LayerTrigger.h"

#include "Home/Worker.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"

void LayerTrigger::OnEnable() { startTime = engine::Time::time(); }

void LayerTrigger::OnTriggerEnter(engine::Collider* other) {
    if (!other || other->gameObject()->tag() != "Player") return;
    if (engine::Time::time() - startTime < kArmSeconds) return;
    Worker* worker = other->gameObject()->GetComponentInParent<Worker>();
    if (!worker || !worker->IsPlayer()) return;
    const engine::NavMeshAgent* agent = worker->agent.get();
    avatarAutoWalks_ = agent && agent->enabled();
    if (avatarAutoWalks_ &&
        engine::Vector3::Distance(agent->destination(), worker->transform()->position()) > kArrivalReach)
        return;
    OpenLayer(false);
    avatarAutoWalks_ = false;
}

void LayerTrigger::OpenLayer(bool isGuide) {
    if (openLayer) openLayer(*this, isGuide || avatarAutoWalks_);
}

/*
 * Drives a figure by one self-renewing schedule, kept in seq. GoOutFromOffice sends it to the spot
 * before the office door, greets with an emoji and hands over to GoWalk, which picks a destination
 * and schedules its own next call. Each new schedule kills the one before, so two walks do not
 * compete for the agent. Subclasses choose the model and hook into the start of a walk through
 * OnOwnWay.
 */
#include "Home/OfficeFigure.h"

#include "Home/TravelerOffice.h"
#include "Managers/BuildManager.h"
#include "Tools/DialogBubble.h"
#include "Tools/Direction.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/tween/DOTween.h"

using engine::Vector3;

namespace {

constexpr int kFirstHelloEmoji = 2;
constexpr int kLastHelloEmoji = 9;

// Without a BuildManager navigation counts as open.
bool NavigationOn() {
    const BuildManager* build = BuildManager::Instance();
    return !build || build->isNav;
}

}  // namespace

void OfficeFigure::Awake() {
    if (!agent) agent = GetComponent<engine::NavMeshAgent>();
}

void OfficeFigure::ShowModel(int index) {
    engine::GameObject* self = gameObject();
    anim = nullptr;
    // The bubble's child is skipped but still takes up an index, so a bubble placed before the
    // models would shift them by one. An index with no model hides them all and leaves anim null.
    for (int i = 0; i < self->childCount(); ++i) {
        engine::GameObject* model = self->GetChild(i);
        if (model->GetComponent<DialogBubble>()) continue;
        model->SetActive(i == index);
        if (i == index) anim = model->GetComponent<engine::Animator>();
    }
}

void OfficeFigure::SetMove(bool moving) {
    if (anim) anim->SetBool("IsMove", moving);
}

void OfficeFigure::WalkTo(Vector3 target) {
    if (!agent) return;
    // The agent must be enabled before it is given a destination, since a disabled one cannot take
    // it.
    agent->set_enabled(true);
    SetMove(true);
    if (anim) anim->SetBool("IsPotral", false);
    agent->SetDestination(target);
}

Vector3 OfficeFigure::OfficeSpot(Vector3 offset) const {
    const TravelerOffice* office = TravelerOffice::Current();
    return (office ? office->transform()->position() : transform()->position()) + offset;
}

void OfficeFigure::GoOutFromOffice() {
    OnOwnWay();
    WalkTo(OfficeSpot(kOfficeDoor));
    seq.Kill();
    // The callbacks run seconds later, when the figure may be gone, so they hold a Ref and test it
    // instead of using this.
    const engine::Ref<OfficeFigure> self(this);
    seq = engine::DOTween::Sequence()
              .AppendInterval(kHelloDelay)
              .AppendCallback([self] {
                  if (self) self->ShowBuble(engine::Random::Range(kFirstHelloEmoji, kLastHelloEmoji + 1));
              })
              .AppendInterval(kHelloSeconds)
              .AppendCallback([self] {
                  if (!self) return;
                  if (self->bubble) self->bubble->Hide();
                  self->GoWalk();
              });
    seq.SetTarget(this);
}

void OfficeFigure::GoWalk() {
    // Leaving here schedules no further call, so the wandering ends until something calls GoWalk
    // again.
    if (!NavigationOn()) return;
    OnOwnWay();
    if (!agent) return;
    agent->set_enabled(true);
    SetMove(true);
    if (anim) anim->SetBool("IsPotral", false);
    // Off the mesh no destination is set, but the next try is still scheduled 16 to 22 seconds
    // later.
    if (agent->isOnNavMesh()) agent->SetDestination(GetWalkablePoint());
    seq.Kill();
    const engine::Ref<OfficeFigure> self(this);
    seq = engine::DOTween::Sequence()
              .AppendInterval(engine::Random::Range(kWanderMinSeconds, kWanderMaxSeconds))
              .AppendCallback([self] {
                  if (self) self->GoWalk();
              });
    seq.SetTarget(this);
}

Vector3 OfficeFigure::GetWalkablePoint() {
    const Vector3 office = OfficeSpot(Vector3::zero());
    for (int draw = 0; draw < kWalkableDraws; ++draw) {
        const Vector3 way = Direction::GetRandomDir();
        // Height is dropped before normalizing, so the candidate lies a full 10 units away on the
        // ground plane.
        const Vector3 candidate = transform()->position() + Vector3(way.x, 0, way.z).normalized() * kWanderReach;
        engine::NavMeshHit hit;
        if (!engine::NavMesh::SamplePosition(candidate, kMeshReach, hit)) continue;
        // The mesh hit serves as a test and the candidate itself is returned. With the office at
        // the origin, (1, 0, 5) qualifies, while (2, 0, 5) is too far to the side and (1, 0, 1)
        // too close in z.
        if (candidate.z >= office.z + 2 && candidate.x <= office.x + 1.5f) return candidate;
    }
    return agent ? agent->destination() : transform()->position();
}

void OfficeFigure::ShowBuble(int id) {
    if (!bubble) return;
    bubble->gameObject()->SetActive(true);
    bubble->Init(id);
}

void OfficeFigure::OnDestroy() {
    seq.Kill();
    if (agent) agent->set_enabled(false);
}

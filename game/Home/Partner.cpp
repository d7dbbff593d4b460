/*
 * Moves a partner in two ways: by position tweens on patrol, and by the navigation agent when
 * wandering or saying farewell. Init picks the way from the duty, and GoPotral renews itself at
 * the end of each round through the inherited seq. GoGoodBye stops that schedule and sets step,
 * which Update watches to detect arrival. The farewell's second leg needs a second GoGoodBye call
 * from outside.
 */
#include "Home/Partner.h"

#include "Home/DollPlayerController.h"
#include "Home/IslandRoster.h"
#include "Home/RefineMachine.h"
#include "Managers/HomeManager.h"
#include "Tools/DialogBubble.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/tween/DOTween.h"

using engine::Vector3;

namespace {

const RefineMachine* MachineOf(int duty) {
    const auto& machines = IslandRoster::Current().refineMachines;
    // Duty 2 maps to slot 0. A duty below 2 wraps to a huge unsigned value, so the bounds check
    // turns it away too.
    const auto slot = static_cast<std::size_t>(duty - Partner::kFirstDuty);
    return slot < machines.size() ? dynamic_cast<const RefineMachine*>(machines[slot].get()) : nullptr;
}

}  // namespace

void Partner::Init(int duty) {
    cfgId = duty;
    ShowModel(duty - kFirstDuty);
    // The anchor is derived from the current position, so the figure must be placed before Init.
    // At x = 10 the anchor is 11.2.
    originPos = transform()->position() + Vector3(kAnchorSide, 0, 0);
    if (duty > kLastMachineDuty) {
        GoOutFromOffice();
        return;
    }
    const RefineMachine* machine = MachineOf(duty);
    // A hidden guard gets no schedule. Its anchor is already stored, so ShowAtBuiltMachine can
    // start the patrol later.
    if (!machine || machine->stage < BuildStage::Built) {
        gameObject()->SetActive(false);
        return;
    }
    seq.Kill();
    const engine::Ref<Partner> self(this);
    seq = engine::DOTween::Sequence().AppendInterval(kFirstPatrolDelay).AppendCallback([self] {
        if (self) self->GoPotral();
    });
    seq.SetTarget(this);
}

void Partner::ShowAtBuiltMachine() {
    gameObject()->SetActive(true);
    GoPotral();
}

// Back and forth between two points five apart, in front of the machine, with rests between.
void Partner::GoPotral() {
    // The side starts at -1 and flips on each call, so the first point is 2.5 to the -x of the
    // anchor and the next 2.5 to the +x.
    const Vector3 target = originPos + Vector3(static_cast<float>(side) * kPatrolSide, 0, kPatrolFront);
    side = -side;
    engine::DOLookAt(transform(), target, kTurnSeconds).SetTarget(this);
    SetMove(true);
    if (anim) anim->SetBool("IsPotral", true);
    seq.Kill();
    const engine::Ref<Partner> self(this);
    const Vector3 look = originPos + Vector3(0, 0, kLookFront);
    // The random waits are drawn when the round is laid out, so each round has its own. A round
    // lasts from 2.5 + 2 + 2 + 6 = 12.5 to 2.5 + 5 + 2 + 10 = 19.5 seconds.
    seq = engine::DOTween::Sequence()
              .Append(engine::DOMove(transform(), target, kPatrolSeconds).SetEase(engine::Ease::Linear))
              .AppendCallback([self, look] {
                  if (!self) return;
                  engine::DOLookAt(self->transform(), look, kTurnSeconds).SetTarget(self.get());
                  self->SetMove(false);
              })
              .AppendInterval(engine::Random::Range(kRestMinSeconds, kRestMaxSeconds))
              .AppendCallback([self] {
                  if (self) self->ShowBuble(engine::Random::Range(1, kLastEmoji + 1));
              })
              .AppendInterval(kEmojiSeconds)
              .AppendCallback([self] {
                  if (self && self->bubble) self->bubble->Hide();
              })
              .AppendInterval(engine::Random::Range(kPauseMinSeconds, kPauseMaxSeconds))
              .AppendCallback([self] {
                  if (self) self->GoPotral();
              });
    seq.SetTarget(this);
}

void Partner::GoGoodBye(Vector3 targetPos, int state) {
    step = state;
    // The patrol tween must stop first, or it would go on moving the transform against the agent.
    seq.Kill();
    WalkTo(targetPos);
    if (anim) anim->SetBool("IsPotral", false);
    if (bubble) bubble->Hide();
}

void Partner::Update() {
    if ((step == kToLineUp || step == kToBoat) && agent) {
        if (Vector3::Distance(transform()->position(), agent->destination()) <= kFarewellReach) ArriveInFarewell();
    } else if (step == kNormal && agent && agent->enabled()) {
        if (Vector3::Distance(transform()->position(), agent->destination()) <= kArrivedReach) SetMove(false);
    }
    const Vector3 at = transform()->position();
    // Whatever height the walk or the mesh gave the figure, it is put back to 0.
    if (at.y != 0) transform()->set_position(Vector3(at.x, 0, at.z));
}

void Partner::ArriveInFarewell() {
    SetMove(false);
    // One increment serves both legs: 0 becomes 1 in the line-up, 2 becomes 3 on the boat. Neither
    // result matches a farewell case in Update, so an arrival is handled once per leg.
    ++step;
    if (step == kGone) {
        gameObject()->SetActive(false);
        return;
    }
    const HomeManager* home = HomeManager::Instance();
    if (const DollPlayerController* avatar = home ? home->player.get() : nullptr) {
        const Vector3 to = avatar->transform()->position();
        // The look target takes the figure's own height, so it turns without tilting.
        engine::DOLookAt(transform(), Vector3(to.x, transform()->position().y, to.z), kTurnSeconds).SetTarget(this);
    }
}

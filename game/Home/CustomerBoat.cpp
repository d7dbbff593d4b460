/*
 * Sails the boat in and out with tweens and hands control to its passenger in between. DoCome
 * rides to the landing spot and then starts the visit through Customer::Init; the visitor calls
 * DoLeave once it is back aboard, and the end of that ride hides the boat and resets the order.
 * All positions derive from where the boat stands when Awake runs.
 */
#include "Home/CustomerBoat.h"

#include "Home/Customer.h"
#include "Managers/OrderManager.h"
#include "Tools/DialogBubble.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/tween/DOTween.h"

using engine::Vector3;

namespace {

const Vector3 kLeaveOffset(-8, 0, -16);
const Vector3 kStartOffset(14, 0, -27);
const Vector3 kLandedAngles(0, -60, 0);
constexpr int kPathResolution = 10;

}  // namespace

// Also called by the restore methods, so they work even if Awake has not run yet; inactive
// children are searched too.
void CustomerBoat::FindCustomer() {
    if (!customer) customer = GetComponentInChildren<Customer>(true);
}

void CustomerBoat::Awake() {
    FindCustomer();
    if (!bubble) bubble = GetComponentInChildren<DialogBubble>(true);
    originPos = transform()->position();
    leavePos = originPos + kLeaveOffset;
}

void CustomerBoat::Start() {
    const OrderManager* orders = OrderManager::Instance();
    // Without a visit in progress the boat starts hidden.
    if (!orders || orders->customState <= 0) gameObject()->SetActive(false);
}

void CustomerBoat::OnDestroy() { seqLeave.Kill(); }

void CustomerBoat::ShowWake(bool on) {
    if (transform()->childCount() > kWakeChild) transform()->GetChild(kWakeChild)->gameObject()->SetActive(on);
}

void CustomerBoat::DoCome(bool isNew) {
    // A departure still running would pull the boat away and hide it at its end, so it is stopped
    // first.
    seqLeave.Kill();
    if (customer) {
        // The agent must be off so the visitor rides along as a child instead of steering itself.
        if (customer->agent) customer->agent->set_enabled(false);
        customer->transform()->set_localPosition(Vector3::zero());
    }
    const Vector3 start = originPos + kStartOffset;
    transform()->set_position(start);
    transform()->set_rotation(engine::Quaternion::identity());
    ShowWake(true);
    // Bends the path: the start is 14 and -27 from the landing spot, this point 10.5 and -13.5,
    // where a straight line would pass at 7 and -13.5.
    const Vector3 middle(start.x + (originPos.x - start.x) * 0.25f, 0, start.z + (originPos.z - start.z) * 0.5f);
    const float seconds = isNew ? kFirstRideSeconds : kRideSeconds;
    if (bubble) {
        bubble->Init(kArrivalEmoji);
        bubble->transform()->set_localPosition(Vector3(0, kEmojiHeight, 0));
    }
    const engine::Ref<CustomerBoat> self(this);
    engine::DOPath(transform(), {start, middle, originPos}, seconds, engine::PathType::CatmullRom, kPathResolution)
        .SetEase(engine::Ease::OutQuad)
        .SetTarget(this)
        .OnComplete([self] {
            // The callback fires seconds later, so it checks that the boat still exists.
            if (!self) return;
            if (self->bubble) self->bubble->Hide();
            if (self->customer) self->customer->Init(0, true);
        });
    // Same duration and easing as the path, so the turn ends on landing.
    engine::DORotate(transform(), kLandedAngles, seconds).SetEase(engine::Ease::OutQuad).SetTarget(this);
}

void CustomerBoat::DoLeave() {
    const engine::Ref<CustomerBoat> self(this);
    // The turn is joined to the move and ends after 3 of its 5 seconds; the callback waits for the
    // full move.
    seqLeave = engine::DOTween::Sequence()
                   .Append(engine::DOMove(transform(), leavePos, kLeaveSeconds).SetEase(engine::Ease::Linear))
                   .Join(engine::DOLookAt(transform(), leavePos, kLeaveTurnSeconds).SetEase(engine::Ease::Linear))
                   .AppendCallback([self] {
                       if (!self) return;
                       self->gameObject()->SetActive(false);
                       // The visitor must be idle again for its next visit.
                       if (self->customer) self->customer->stage = Customer::kIdle;
                       if (OrderManager* orders = OrderManager::Instance()) orders->ResetCustomer(0);
                   })
                   .SetTarget(this);
}

void CustomerBoat::InitPresent(int goods, int goodsMax, GainsType type) {
    FindCustomer();
    if (customer) customer->InitPresent(0, goods, goodsMax, type);
}

void CustomerBoat::InitPresentInCashier(int goods, GainsType type) {
    FindCustomer();
    if (customer) customer->InitPresentInCashier(0, goods, type);
}

/*
 * Runs one service at the counter as a chain of tweens: DoLoadBubble fills the bubble and brings
 * the avatar over, its completion calls ThrowBox, and that opens the payment screen. DoNextCusomer
 * then settles the head and moves the others. The queue vector is the shared state, and the steps
 * work on its front entry, so the head has to stay in place until DoNextCusomer removes it. The
 * move lock taken in DoLoadBubble is given back near the end of ThrowBox.
 */
#include "Home/Cashier.h"

#include "Home/Customer.h"
#include "Home/DollPlayerController.h"
#include "Home/HomeTrigger.h"
#include "Managers/AudioManager.h"
#include "Managers/BuildManager.h"
#include "Managers/HomeManager.h"
#include "Managers/LayerHomeManager.h"
#include "Managers/OrderManager.h"
#include "UI/WorldWidget.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/tween/DOTween.h"
#include "engine/ui/Image.h"

using engine::Vector3;

namespace {

// The bubble offset and the queue start are added to the counter's world position, while the two
// box points are local positions.
const Vector3 kBubbleOffset(3.8f, 2.3f, -0.2f);
const Vector3 kBoxStart(3.75f, 0.5f, -0.25f);
const Vector3 kBoxLanding(2.3f, 0.5f, -0.25f);
const Vector3 kQueueStart(3.75f, 0, -0.25f);
constexpr float kQueueStep = 1.25f;
constexpr std::size_t kQueueCapacity = 3;

}  // namespace

void Cashier::Awake() {
    customers.reserve(kQueueCapacity);
    if (bubbleTemplate)
        if (engine::GameObject* made = MakeOnWorldCanvas(*bubbleTemplate, transform()->position() + kBubbleOffset)) {
            bubble = made->transform();
            customBuble = made->transform()->GetChild(0)->gameObject()->GetComponent<engine::Image>();
        }
    // A body that is already assigned is kept; the first child is only the fallback.
    if (!body && transform()->childCount() > 0) body = transform()->GetChild(0);
    InitShape();
}

// InitShape does nothing while there is no BuildManager, so this second pass sets the season's
// look if Awake came too early for it.
void Cashier::Start() { InitShape(); }

void Cashier::OnDestroy() { customers.clear(); }

void Cashier::InitShape() {
    const BuildManager* build = BuildManager::Instance();
    if (!body || !build) return;
    // Child i is the look of season i, so one child is left active and the others are switched
    // off. Children beyond the season count are not touched.
    for (int i = 0; i < BuildManager::kSeasons && i < body->childCount(); ++i)
        body->GetChild(i)->gameObject()->SetActive(i == build->season);
}

bool Cashier::AvatarOnPad() const {
    if (!trigger) return false;
    for (const auto& worker : trigger->workers)
        if (worker && worker->IsPlayer()) return true;
    return false;
}

// A head that is still walking up has another stage and is not served yet.
bool Cashier::HeadWaiting() const { return !customers.empty() && customers.front() && customers.front()->stage == Customer::kInQueue; }

void Cashier::DoLoadBubble() {
    if (customers.empty() || !customers.front()) return;
    const engine::Ref<Cashier> self(this);
    if (bubble) {
        engine::DOScale(bubble.get(), kWorldWidgetScale, kBubbleSeconds).SetTarget(this);
    }
    if (customBuble) customBuble->set_fillAmount(0);
    engine::Image* fill = customBuble.get();
    // The fill doubles as the service timer: it runs from 0 to 1 in one second and its completion
    // throws the box. Without a fill image the getter gives 0 and the timer still runs.
    engine::DOTween::To([fill] { return fill ? fill->fillAmount() : 0.f; },
                        [fill](float v) {
                            if (fill) fill->set_fillAmount(v);
                        },
                        1.f, kFillSeconds)
        .SetTarget(this)
        .OnComplete([self] {
            if (!self) return;
            if (self->bubble) engine::DOScale(self->bubble.get(), 0, kBubbleSeconds).SetTarget(self.get());
            self->ThrowBox();
        });
    HomeManager* home = HomeManager::Instance();
    if (!home) return;
    // Keeps the player from moving during the service; the last callback of ThrowBox releases it.
    home->AddMoveLock();
    DollPlayerController* avatar = home->player.get();
    if (!avatar) return;
    if (avatar->agent) {
        avatar->agent->set_enabled(true);
        // With no stopping distance the agent walks right up to the pad's position instead of
        // halting short of it.
        avatar->agent->stoppingDistance = 0;
    }
    if (trigger) avatar->GoDestination(trigger->transform()->position(), 0);
    const Vector3 head = customers.front()->transform()->position();
    // The target takes the head's x and z but the avatar's own height, so the avatar turns without
    // tilting up or down.
    engine::DOLookAt(avatar->transform(), Vector3(head.x, avatar->transform()->position().y, head.z), kTurnSeconds)
        .SetTarget(avatar);
}

void Cashier::ThrowBox() {
    if (customers.empty() || !customers.front()) return;
    // Copied now because the last callback runs later and should open the screen for this visitor,
    // whoever is at the front by then.
    const int type = customers.front()->type;
    engine::Animator* animator = box ? box->gameObject()->GetComponent<engine::Animator>() : nullptr;
    if (box) {
        box->set_localPosition(kBoxStart);
        box->gameObject()->SetActive(true);
    }
    // Holds the box's animation still during the flight; the landing callback sets the speed back
    // to 1.
    if (animator) animator->speed = 0;
    if (OrderManager* orders = OrderManager::Instance()) (type == 1 ? orders->tradeState : orders->customState) = OrderManager::kServed;
    const engine::Ref<Cashier> self(this);
    auto sequence = engine::DOTween::Sequence().SetTarget(this);
    // The jump takes 0.4 seconds and the opening 0.5, so the payment screen comes 0.9 seconds
    // after the throw. Without a box only the 0.5 remain.
    if (box) sequence.Append(engine::DOLocalJump(box.get(), kBoxLanding, kJumpPower, 1, kJumpSeconds));
    sequence
        .AppendCallback([self, animator = engine::Ref<engine::Animator>(animator)] {
            if (animator) animator->speed = 1;
            if (AudioManager* audio = AudioManager::Instance(); audio && self && self->boxSound) audio->PlaySound(self->boxSound);
        })
        .AppendInterval(kOpenDelay)
        .AppendCallback([type] {
            // The lock is released before the router is checked, so the player can move again even
            // when no screen can open.
            if (HomeManager* home = HomeManager::Instance()) home->RemoveMoveLock();
            LayerHomeManager* router = LayerHomeManager::Instance();
            if (!router) return;
            if (type == 1) router->OpenAirplaneRewardLayer();
            else router->OpenCustomerRewardLayer();
        });
}

void Cashier::DoNextCusomer() {
    if (!customers.empty()) {
        // The order is settled first, since erasing the entry drops the queue's reference to the
        // visitor.
        if (Customer* head = customers.front().get()) head->SettleOrder();
        customers.erase(customers.begin());
    }
    if (box) box->gameObject()->SetActive(false);
    const engine::Ref<Cashier> self(this);
    // The remaining visitors start walking 1.5 seconds later. Their stage leaves kInQueue, so
    // HeadWaiting is false while the new head is on its way.
    engine::DOTween::DelayedCall(kMoveUpDelay, [self] {
        if (!self) return;
        const auto n = static_cast<float>(self->customers.size());
        const Vector3 spot = self->transform()->position() + kQueueStart + Vector3((n - 1) * kQueueStep, 0, 0);
        for (const auto& visitor : self->customers) {
            if (!visitor) continue;
            visitor->stage = Customer::kWalkingToCashier;
            visitor->targetPos = spot;
            visitor->GoDestination(spot);
        }
    }).SetTarget(this);
}

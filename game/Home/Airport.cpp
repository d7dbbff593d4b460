/*
 * Runs the island's airport: building it, landing a plane with its trader, and sending both away.
 * OrderManager's trade state and time drive the cycle. While it counts, a bubble shows the time
 * left to an avatar inside the trigger; ComeAirplane ends the count and brings the trader out
 * after a delay, and LeaveAirPlane resets the visit and hides the plane later. The stage is held
 * both here and in the save, so changes go through SetStage. Delayed steps hold a Ref to the
 * airport and test it before use.
 */
#include "Home/Airport.h"

#include "Home/CustomPoint.h"
#include "Home/Customer.h"
#include "Home/TimeBubble.h"
#include "Managers/BuildManager.h"
#include "Managers/HomeManager.h"
#include "Managers/OrderManager.h"
#include "Managers/SaveManager.h"
#include "Managers/TaskManager.h"
#include "Tools/DialogBubble.h"
#include "Tools/Utils.h"
#include "UI/UIHomeManager.h"
#include "UI/WorldWidget.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/DOTween.h"

namespace {

constexpr int kFromIsland = 2;  // built from the fourth island on
constexpr int kTradeBar = 1;

}  // namespace

void Airport::Awake() {
    if (plane && plane->childCount() > 0) anim = plane->GetChild(0)->gameObject()->GetComponent<engine::Animator>();
    // Kept before DoBuild shrinks the set to zero, as this is the size it grows back to.
    if (uiSet) uiScale = uiSet->transform()->localScale();
    const engine::Vector3 over = (uiSet ? uiSet->transform() : transform())->position() + kBubbleOffset;
    if (cdBubbleTemplate)
        if (engine::GameObject* made = MakeOnWorldCanvas(*cdBubbleTemplate, over)) cdBubble = made->transform();
    // Placed relative to the countdown bubble, so that one has to be made first.
    if (timeBubbleTemplate && cdBubble)
        if (engine::GameObject* made = MakeOnWorldCanvas(*timeBubbleTemplate, cdBubble->position() + kTimeOffset))
            timeBubble = made->GetComponent<TimeBubble>();
    InitShape();
}

void Airport::Start() {
    const HomeManager* home = HomeManager::Instance();
    // A circulate of 3 is the first that passes; there the airport stands without having been
    // built by the player.
    if (home && home->circulate > kFromIsland) SetStage(BuildStage::Built);
    // A trader put back from the save stands on the island.
    const bool visited = customer && customer->stage >= 0;
    ShowPlane(visited);
    // A trader saved on the island needs its airport standing; its visit goes on.
    if (visited && stage < BuildStage::Built) Stand();
    SiteBuilding::Start();
    ShowParts();
}

void Airport::Stand() {
    SetStage(BuildStage::Built);
    UpdateState();
    ShowParts();
}

// The name is the handle by which OnDisable cancels the repeat, so the two strings must stay
// equal.
void Airport::OnEnable() { InvokeRepeating("UpdateTime", &Airport::UpdateTime, 0.f, 1.f); }

void Airport::OnDisable() { CancelInvoke("UpdateTime"); }

void Airport::SetStage(int value) {
    // Field and save change together; without a SaveManager only the field does.
    stage = value;
    if (SaveManager* save = SaveManager::Instance()) save->airportData.stage = value;
}

bool Airport::Counting() {
    const OrderManager* orders = OrderManager::Instance();
    // Without an OrderManager this is false, so no bubble is shown for a countdown that does not
    // exist.
    return orders && orders->tradeState == OrderManager::kCounting;
}

void Airport::InitShape() {
    const BuildManager* build = BuildManager::Instance();
    if (!body || !build) return;
    engine::Transform* looks = body->transform();
    // The children of body are its seasonal looks, by index. A season outside their range leaves
    // all of them hidden.
    for (int i = 0; i < looks->childCount(); ++i) looks->GetChild(i)->gameObject()->SetActive(i == build->season);
}

void Airport::ShowPlane(bool on) {
    if (plane) plane->gameObject()->SetActive(on);
}

void Airport::ShowParts() {
    if (uiSet) uiSet->SetActive(stage > 0);
    // Only hides the plane. Showing it is left to Start and ComeAirplane, so a built airport can
    // stand without one.
    if (stage <= 0) ShowPlane(false);
}

void Airport::OpenBuild() {
    SiteBuilding::OpenBuild();
    ShowParts();
}

void Airport::DoBuild(bool isNew) {
    Stand();
    if (OrderManager* orders = OrderManager::Instance()) {
        // The first plane lands on the next tick.
        orders->tradeState = OrderManager::kCounting;
        // With the elapsed time at its maximum, the time left is GetTradeTimeMax() - tradeTime =
        // 0.
        orders->tradeTime = orders->GetTradeTimeMax();
    }
    // Otherwise the airport just stands with its trade started: no growth, experience or task
    // progress.
    if (!isNew) return;
    // Flattened in height only; the tween below raises y back to 1 while the width stays.
    if (body) body->transform()->set_localScale(engine::Vector3(1, 0, 1));
    if (uiSet) {
        uiSet->transform()->set_localScale(engine::Vector3::zero());
        engine::DOScale(uiSet->transform(), uiScale, kGrowSeconds).SetTarget(this);
    }
    if (body) engine::DOScaleY(body->transform(), 1.f, kSettleSeconds).SetTarget(this);
    if (HomeManager* home = HomeManager::Instance()) home->UpdateExp(kBuildExp, true);
    if (TaskManager* tasks = TaskManager::Instance()) tasks->CheckTask(kBuiltTask, 1);
}

void Airport::ComeAirplane() {
    OrderManager* orders = OrderManager::Instance();
    ShowPlane(true);
    if (anim) anim->SetTrigger("come");
    if (timeBubble) timeBubble->Hide();
    if (orders) {
        orders->tradeTime = 0;
        orders->tradeState = OrderManager::kPresent;
    }
    if (customer) {
        // The new visit's order is chosen as it starts, so a save during the landing brings it.
        customer->type = 1;
        customer->goods = 0;
        customer->CreateRequire();
    }
    if (bubble) {
        bubble->Init(kLandingEmoji);
        bubble->transform()->set_localPosition(engine::Vector3(0, kEmojiHeight, 0));
    }
    // The airport may be destroyed before the delay is over; the Ref lets the callback notice,
    // where a bare this would dangle.
    const engine::Ref<Airport> self(this);
    engine::DOTween::DelayedCall(kTraderDelay, [self] {
        if (!self) return;
        if (self->bubble) self->bubble->Hide();
        Customer* trader = self->customer.get();
        if (!trader) return;
        trader->gameObject()->SetActive(true);
        trader->transform()->set_position(self->StandPosition());
        trader->Init(1, true);
    }).SetTarget(this);
    // A plane can come before the airport is built. Stand then sets it up without the growth and
    // rewards of DoBuild.
    if (stage < BuildStage::Built) Stand();
}

void Airport::LeaveAirPlane() {
    // ComeAirplane hid the bubble, and an avatar still inside causes no new enter event, so the
    // remembered flag brings it back.
    if (isTrigger && timeBubble) timeBubble->Show();
    if (anim) anim->SetTrigger("leave");
    UIHomeManager* hud = UIHomeManager::Instance();
    if (hud) hud->RemoveBar(kTradeBar);
    if (customer) {
        customer->stage = Customer::kIdle;
        customer->gameObject()->SetActive(false);
    }
    if (OrderManager* orders = OrderManager::Instance()) {
        orders->ResetCustomer(1);
        orders->isAdAchive[1] = false;
    }
    const engine::Ref<Airport> self(this);
    // The plane stays active for the delay, so its leave animation can be seen before it is
    // hidden.
    engine::DOTween::DelayedCall(kPlaneHideDelay, [self] {
        if (!self) return;
        // A plane called again meanwhile stays.
        if (Counting()) self->ShowPlane(false);
        if (UIHomeManager* h = UIHomeManager::Instance()) h->AddBar(1, kTradeBar);
    }).SetTarget(this);
}

void Airport::InitPresent(int goods, int goodsMax, GainsType type) {
    if (!customer) return;
    // LeaveAirPlane switches the trader off, so it is switched on again before its visit is set
    // up.
    customer->gameObject()->SetActive(true);
    customer->InitPresent(1, goods, goodsMax, type);
}

void Airport::InitPresentInCashier(int goods, GainsType type) {
    if (!customer) return;
    customer->gameObject()->SetActive(true);
    customer->InitPresentInCashier(1, goods, type);
}

void Airport::UpdateTime() {
    const OrderManager* orders = OrderManager::Instance();
    // Runs every second while the airport is enabled, but formats the time only when the bubble
    // can be seen.
    if (!orders || !timeBubble || !timeBubble->isShow) return;
    timeBubble->UpdateTime(Utils::GetTimeStr(orders->GetTradeTimeMax() - orders->tradeTime, 2, 0));
}

engine::Vector3 Airport::StandPosition() const { return plane ? plane->position() : transform()->position(); }

void Airport::OnTriggerEnter(engine::Collider* other) {
    if (!CustomPoint::IsAvatar(other)) return;
    // Remembered even when nothing is counting, because LeaveAirPlane reads it once the visit
    // ends.
    isTrigger = true;
    if (Counting() && timeBubble) {
        timeBubble->Show();
        // Fills in the time at once; the repeating call could leave an old text standing for up to
        // a second.
        UpdateTime();
    }
}

void Airport::OnTriggerExit(engine::Collider* other) {
    if (!CustomPoint::IsAvatar(other)) return;
    isTrigger = false;
    if (Counting() && timeBubble) timeBubble->Hide();
}

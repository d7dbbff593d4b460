/*
 * Runs the two visitor countdowns on a one-second tick. Awake finds the boat and the airport, the
 * save then fills the state, and Start corrects whatever no longer fits the scene before the ticks
 * begin. UpdateTime counts only in kCounting; a full countdown sends the boat or the plane, and
 * ResetCustomer returns the state to kCounting once the visitor has left. Whether a visitor is
 * free is read from its own stage, not from customState or tradeState.
 */
#include "Managers/OrderManager.h"

#include "Home/Airport.h"
#include "Home/CustomPoint.h"
#include "Home/Customer.h"
#include "Home/CustomerBoat.h"
#include "Home/RobotController.h"
#include "Home/TimeBubble.h"
#include "Managers/BuildManager.h"
#include "Managers/DropManager.h"
#include "Managers/HomeManager.h"
#include "Managers/LayerHomeManager.h"
#include "Managers/PartnerManager.h"
#include "Managers/SaveManager.h"
#include "Managers/TechManager.h"
#include "UI/UIHomeManager.h"
#include "UI/WorldWidget.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObjects.h"
#include "engine/core/Transform.h"
#include "engine/tween/DOTween.h"

namespace {

// Partner duties whose rate is the full countdown in seconds; the tech values at the indexes below
// are subtracted from it.
constexpr int kCustomerCdDuty = 18;
constexpr int kTradeCdDuty = 23;
constexpr int kCustomerTech = 9;
constexpr int kTradeTech = 10;
// HUD bars: event bars by visitor type, the helper worker's drop bar.
constexpr int kEventBar = 1;
constexpr int kDropBar = 0;
constexpr int kWorkerBar = 3;
// The helper worker is the market robot at this level.
constexpr int kWorkerLevel = 18;

float Rate(int duty) {
    PartnerManager* partners = PartnerManager::Instance();
    return partners ? static_cast<float>(partners->GetRate(duty)) : 0.f;
}

float Tech(int index) {
    const TechManager* tech = TechManager::Instance();
    return tech ? tech->values[static_cast<std::size_t>(index)] : 0.f;
}

void CloseScreen(LayerBase* screen) {
    if (screen && screen->gameObject()->activeSelf()) screen->Close();
}

// The customer screen closes for either visitor, the trade screen only when the plane is called.
void CloseCallScreens(bool trade) {
    LayerHomeManager* router = LayerHomeManager::Instance();
    if (!router) return;
    CloseScreen(router->customerLayer.get());
    if (trade) CloseScreen(router->tradeLayer.get());
}

}  // namespace

void OrderManager::Awake() {
    Singleton::Awake();
    customerBoat = engine::FindObjectOfType<CustomerBoat>(true);
    airport = engine::FindObjectOfType<Airport>(true);
}

// A missing boat or visitor counts as idle too, so a caller that needs the boat has to test for it
// separately.
bool OrderManager::CustomerIdle() const {
    const Customer* visitor = customerBoat ? customerBoat->customer.get() : nullptr;
    return !visitor || visitor->stage < 0;
}

bool OrderManager::TraderIdle() const {
    const Customer* visitor = airport ? airport->customer.get() : nullptr;
    return !visitor || visitor->stage < 0;
}

void OrderManager::FindBubbles() {
    const BuildManager* build = BuildManager::Instance();
    if (build && build->customPoint)
        if (const auto* point = build->customPoint->gameObject()->GetComponent<CustomPoint>()) customBuble = point->Fill();
    if (airport && airport->cdBubble && airport->cdBubble->childCount() > 0)
        airportBuble = airport->cdBubble->GetChild(0)->gameObject()->GetComponent<engine::Image>();
}

void OrderManager::Start() {
    // The save has been loaded into the fields by now.
    if (SaveManager::IsGuideRunning()) {
        customState = kLocked;
        tradeState = kLocked;
    } else if (CustomerIdle()) {
        customState = kCounting;
    } else if (customState == kServed) {
        // Served but not yet paid when saved: it waits in the queue to be paid again.
        customState = kPresent;
    }
    const HomeManager* home = HomeManager::Instance();
    const int circulate = home ? home->circulate : 0;
    if (circulate >= 1 && customState < 0) customState = kCounting;
    // The lock opens at circulate 3 even if the branch above has just set it for a running guide.
    if (circulate >= 3 && tradeState < 0) {
        tradeState = kCounting;
        // With a maximum of 180 the count starts at 170, and the tenth tick reaches 180.
        tradeTime = GetTradeTimeMax() - kFirstPlaneTicks;
    }
    // A trader that was not put back (no order saved) leaves nobody to wait for: the plane's
    // countdown starts again instead of waiting for good.
    if ((tradeState == kPresent || tradeState == kServed || tradeState == kCalled) && TraderIdle())
        tradeState = kCounting;
    // The bubbles must be found before the show and hide calls below, which do nothing to a fill
    // that is still null.
    FindBubbles();
    if (customState == kCounting) ShowBuble();
    else HideBuble();
    if (tradeState == kServed) tradeState = kCounting;
    if (airportBuble) airportBuble->transform()->parent()->set_localScale(engine::Vector3::one() * (tradeState == kCounting ? kWorldWidgetScale : 0.f));
    if (UIHomeManager* hud = UIHomeManager::Instance()) {
        if (customState >= 0) hud->AddBar(kEventBar, 0);
        if (tradeState >= 0) hud->AddBar(kEventBar, 1);
    }
    // A hire restored from the save puts the robot back to work for what is left of it.
    if (workerState == 0) SummonWorker();
    // The first tick comes at once, then one each second, so the times and cool-downs that
    // UpdateTime changes by 1 are in seconds.
    InvokeRepeating("UpdateTime", &OrderManager::UpdateTime, 0.f, 1.f);
}

void OrderManager::OnDisable() { CancelInvoke("UpdateTime"); }

// A rate of 60 with a tech value of 15 makes the customer come after 45 ticks.
float OrderManager::GetCustomTimeMax() const { return Rate(kCustomerCdDuty) - Tech(kCustomerTech); }

float OrderManager::GetTradeTimeMax() const { return Rate(kTradeCdDuty) - Tech(kTradeTech); }

void OrderManager::UpdateTime() {
    if (customState == kCounting) {
        customTime += 1;
        if (customBuble) customBuble->set_fillAmount(1 - customTime / GetCustomTimeMax());
        const DropManager* drops = DropManager::Instance();
        const bool hotSale = drops && drops->speakerDuration > 0 && CustomerIdle();
        // A running speaker skips the rest of the wait: the next tick sends the boat, however
        // little has been counted.
        if (hotSale || customTime >= GetCustomTimeMax()) {
            // If the visitor is still busy, ComeCustomer returns with customState unchanged, so
            // counting goes on and the next tick tries again.
            ComeCustomer(false);
            CloseCallScreens(false);
        }
    }
    if (tradeState == kCounting) {
        tradeTime += 1;
        if (airportBuble) airportBuble->set_fillAmount(1 - tradeTime / GetTradeTimeMax());
        if (tradeTime >= GetTradeTimeMax() && airport) {
            // Leaving kCounting here keeps the next tick from calling the plane a second time.
            tradeState = kCalled;
            airport->ComeAirplane();
            ScaleBubble(airportBuble.get(), 0, kBubbleSeconds);
            CloseCallScreens(true);
        }
    }
    if (customCd > 0) customCd -= 1;
    if (tradeCd > 0) tradeCd -= 1;
    // Entered only while time is left, so workerState turns to 1 once, on the tick that uses up
    // the rest: 0.4 becomes -0.6 and ends the hire.
    if (workerTime > 0) {
        workerTime -= 1;
        if (workerTime <= 0) workerState = 1;
    }
}

void OrderManager::ComeCustomer(bool isNew) {
    if (!customerBoat || !CustomerIdle()) return;
    customState = kPresent;
    customTime = 0;
    HideBuble();
    if (Customer* visitor = customerBoat->customer.get()) {
        // The new visit starts empty-handed, so a save during the ride brings the new order back.
        visitor->goods = 0;
        visitor->CreateRequire();
    }
    customerBoat->gameObject()->SetActive(true);
    customerBoat->DoCome(isNew);
    // Cleared at the very end, so a caller that wants this visit to start the call cool-down must
    // set the flag after ComeCustomer returns.
    isAdAchive[0] = false;
}

void OrderManager::ResetCustomer(int type) {
    if (type == 0) {
        ShowBuble();
        customState = kCounting;
        customTime = 0;
        // The cool-down starts when the visitor leaves, not when it is called, and only for a
        // visit whose flag is set.
        if (isAdAchive[0]) customCd = kCallCooldown;
        return;
    }
    ScaleBubble(airportBuble.get(), 1, kBubbleSeconds);
    tradeState = kCounting;
    tradeTime = 0;
    if (isAdAchive[1]) tradeCd = kCallCooldown;
}

// The fill's parent is the bubble, so that is what gets scaled. Size 1 means kWorldWidgetScale
// rather than a scale of one; a null fill is skipped.
void OrderManager::ScaleBubble(engine::Image* fill, float size, float seconds) const {
    engine::Transform* bubble = fill ? fill->transform()->parent() : nullptr;
    if (bubble) engine::DOScale(bubble, size * kWorldWidgetScale, seconds).SetTarget(bubble);
}

void OrderManager::ShowBuble() {
    ScaleBubble(customBuble.get(), 1, kBubbleSeconds);
    if (UIHomeManager* hud = UIHomeManager::Instance()) hud->RemoveBar(0);
}

void OrderManager::HideBuble() {
    ScaleBubble(customBuble.get(), 0, kBubbleSeconds);
    const BuildManager* build = BuildManager::Instance();
    const CustomPoint* point = build && build->customPoint ? build->customPoint->gameObject()->GetComponent<CustomPoint>() : nullptr;
    if (point && point->timeBubble) point->timeBubble->Hide();
}

// The state and the order are written even when the scene has no boat or airport to show them.
// Both are found in Awake, so this has to run after it. Replacing the whole record also sets
// atCashier back to false.
void OrderManager::GenerateCustomer(int type, int goods, int goodsMax, GainsType gtype) {
    StateOf(type) = kPresent;
    VisitorOf(type) = Visitor{goods, goodsMax, gtype};
    if (type == 1) {
        if (airport) airport->InitPresent(goods, goodsMax, gtype);
    } else if (customerBoat) {
        customerBoat->InitPresent(goods, goodsMax, gtype);
    }
}

void OrderManager::GenerateCustomerInCashier(int type, int goods, GainsType gtype) {
    StateOf(type) = kPresent;
    // A visitor in the cashier queue has its full order, so goods serves as goodsMax as well.
    VisitorOf(type) = Visitor{goods, goods, gtype, true};
    if (type == 1) {
        if (airport) airport->InitPresentInCashier(goods, gtype);
    } else if (customerBoat) {
        customerBoat->InitPresentInCashier(goods, gtype);
    }
}

// Leaves workerState and workerTime alone, so they must be set before the call; UpdateTime then
// ends the hire. The HUD bar is added even if no market robot is found.
void OrderManager::SummonWorker() {
    const BuildManager* build = BuildManager::Instance();
    auto* robot = build ? dynamic_cast<RobotController*>(build->GetWorker(WorkerType::Market)) : nullptr;
    if (robot) {
        robot->transform()->SetParent(nullptr, true);
        robot->SetStage(Worker::kEmployedStage);
        robot->UpdateState();
        robot->level = kWorkerLevel;
        robot->InitProduction();
        robot->workState = WorkState::Running;
        robot->GoWaiting();
        robot->HideUnEmployed();
    }
    if (UIHomeManager* hud = UIHomeManager::Instance()) hud->AddBar(kDropBar, kWorkerBar);
}

// Only sets the fields. Start sees workerState 0 and calls SummonWorker, so this has to run before
// Start. With no time left the worker stays as it was.
void OrderManager::RestoreWorker(float secondsLeft) {
    if (secondsLeft <= 0) return;
    workerTime = secondsLeft;
    workerState = 0;
}

// Leaves atCashier as it is, unlike the Generate methods, which replace the whole record.
void OrderManager::KeepOrder(int type, int goods, int goodsMax, GainsType gtype) {
    VisitorOf(type).goods = goods;
    VisitorOf(type).goodsMax = goodsMax;
    VisitorOf(type).gainType = gtype;
}

void OrderManager::KeepVisitors() {
    const auto keep = [](const Customer* visitor, int state, Visitor& order) {
        if (!visitor) return;
        order.goods = visitor->goods;
        order.goodsMax = visitor->goodsMax;
        order.gainType = visitor->gainType;
        // A served visitor that no longer awaits payment, with 6 of 6 goods, is kept as 6 of 0;
        // the zero goodsMax marks an order with nothing to put back.
        if (state == kServed && !visitor->AwaitsPayment()) order.goodsMax = 0;
    };
    keep(customerBoat ? customerBoat->customer.get() : nullptr, customState, customer);
    keep(airport ? airport->customer.get() : nullptr, tradeState, trader);
}

int OrderManager::TakeLook(int type) {
    int& index = type == 0 ? customerIndex : tradeIndex;
    // Drawn when first needed, so a scene without visitors leaves the shared generator alone.
    if (index < 0) index = engine::Random::Range(0, kLooks);
    const int look = index;
    // Wraps around after the last look: with 5 looks, index 4 is handed out and 0 is stored for
    // the next visitor.
    index = (index + 1) % kLooks;
    return look;
}

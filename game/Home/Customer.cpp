/*
 * Drives a visitor through its visit as a state machine on `stage`. Update makes the steps that
 * depend on movement, while Init, CompleteOrder, CancelOrder and GoBack make those that start from
 * an event or a delay. Two lists outside this class mirror the state: the warehouse's customers,
 * where wareIndex marks the spot held, and the cashier's queue, whose length decides where the
 * next visitor stands. The vehicle is found through the transform's parents, so a visitor must
 * stay a child of its boat or airport.
 */
#include "Home/Customer.h"

#include <algorithm>

#include "Home/Airport.h"
#include "Home/Cashier.h"
#include "Home/CustomerBoat.h"
#include "Home/CustomerBubble.h"
#include "Home/Gains.h"
#include "Home/GuideSpirit.h"
#include "Home/IslandRoster.h"
#include "Home/WareHouse.h"
#include "Managers/BuildManager.h"
#include "Managers/EmpireManager.h"
#include "Managers/EngineManager.h"
#include "Managers/GuideManager.h"
#include "Managers/LayerHomeManager.h"
#include "Managers/ObjectPoolManager.h"
#include "Managers/OrderManager.h"
#include "Managers/PartnerManager.h"
#include "Managers/SaveManager.h"
#include "Managers/TaskManager.h"
#include "Tools/DialogBubble.h"
#include "UI/UIHomeManager.h"
#include "UI/WorldWidget.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneObjects.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/DOTween.h"

using engine::BigDecimal;
using engine::Vector3;

namespace {

constexpr int kTraderOrderDuty = 22;
constexpr int kCustomerOrderDuty = 19;
constexpr int kCustomerPenceDuty = 20;
constexpr int kTraderPenceDuty = 21;
// Until this tutorial step every boat customer wants the tutorial's order.
constexpr int kTutorialOrderLastStep = 8;
constexpr int kTutorialDialog = 9;  // the spirit tells of the first customer
constexpr int kGiveUpEmoji = 15;
constexpr int kThanksEmoji = 2;
constexpr float kEmojiHeight = 0.2f;
constexpr int kEventBar = 1;
// Main and empire pass tasks of an order settled: a boat customer's, a trader's.
constexpr int kTaskOrder = 18;
constexpr int kTaskTrade = 19;
constexpr int kEmpireOrder = 7;
constexpr int kEmpireTrade = 8;
// The queue runs east from the cashier, 1.25 a place.
const Vector3 kQueueStart(3.75f, 0, -0.25f);
constexpr float kQueueStep = 1.25f;
const Vector3 kBoardOffset(0.3f, 0, 0);
// Equal to the offset CustomerBubble follows with, so the bubble does not jump when it starts to
// track the walking visitor.
const Vector3 kBubbleOffset(0, 2, 0.5f);

}  // namespace

void Customer::Awake() {
    agent = GetComponent<engine::NavMeshAgent>();
    if (agent) agent->speed = speed;
    if (!bubble) bubble = GetComponentInChildren<DialogBubble>(true);
    if (customerBubbleTemplate && !customerBubble)
        if (engine::GameObject* made = MakeOnWorldCanvas(*customerBubbleTemplate, transform()->position())) {
            customerBubble = made->GetComponent<CustomerBubble>();
            // The bubble needs this link back to follow the visitor once the order is complete.
            if (customerBubble) customerBubble->customer = this;
        }
}

// Looked up on each call rather than cached. The cast gives null when the roster has no building
// there or one of another class, so callers test it.
WareHouse* Customer::House() const { return dynamic_cast<WareHouse*>(IslandRoster::Current().wareHouse.get()); }

Cashier* Customer::Counter() { return engine::FindObjectOfType<Cashier>(true); }

void Customer::SetAgent(bool on) {
    if (agent) agent->set_enabled(on);
}

void Customer::Face(Vector3 direction) {
    engine::DOLookAt(transform(), transform()->position() + direction, kTurnSeconds).SetTarget(this);
}

void Customer::Update() {
    // A missing or disabled agent counts as standing, so switching the agent off is enough to hold
    // the visitor in the stopped state.
    isStop = !agent || !agent->enabled() || agent->velocity().sqrMagnitude() <= 0;
    if (anim && anim->gameObject()->activeInHierarchy()) anim->SetBool("IsMove", !isStop);
    const Vector3 here = transform()->position();
    switch (stage) {
        // Waits for real movement first. Just after a destination is set the speed can still be
        // zero, and kWalkingToSpot would take that for arrival.
        case kIdle:
            if (!isStop) stage = kWalkingToSpot;
            break;
        case kWalkingToSpot:
            // Coming to rest is the arrival test here, not the distance to targetPos. The agent
            // goes off before the order is shown, so the visitor stays put while it waits.
            if (isStop) {
                stage = kWaiting;
                SetAgent(false);
                ShowRequire();
            }
            break;
        // Distance decides here, because the visitor still stands for kQueueDelay after the stage
        // begins and a speed test would end the walk before it started.
        case kWalkingToCashier:
            // A visitor that gives up pauses here before walking back.
            if (!IsInvoking("Leave") && Vector3::Distance(here, targetPos) <= kQueueReach) ReachQueue();
            break;
        case kWalkingBack:
            // Being within 0.8 is enough, well outside the 0.1 stopping distance set in GoBack.
            // The agent is switched off before the position is set by hand to the exact target.
            if (Vector3::Distance(here, targetPos) <= kBackReach) {
                stage = kBack;
                // The next visit walks right up to its queue spot again.
                if (agent) agent->stoppingDistance = 0;
                SetAgent(false);
                transform()->set_position(targetPos);
                EmptyPlate();
                // The vehicle departs only from here, after the box is emptied, so the carried
                // tokens are back in the pool before it leaves.
                if (type == 1) {
                    if (auto* airport = GetComponentInParent<Airport>()) airport->LeaveAirPlane();
                } else if (auto* boat = GetComponentInParent<CustomerBoat>()) {
                    boat->DoLeave();
                }
            }
            break;
        default:
            break;
    }
    // It keeps to the ground plane.
    const Vector3 now = transform()->position();
    if (now.y != 0) transform()->set_position(Vector3(now.x, 0, now.z));
}

void Customer::ReachQueue() {
    stage = kInQueue;
    SetAgent(false);
    Face(Vector3::left());
    Cashier* cashier = Counter();
    const LayerHomeManager* router = LayerHomeManager::Instance();
    // The avatar may already be on the pad when the visitor arrives. The load bubble then starts
    // from here, but only for the front of the queue and with no layer open.
    if (cashier && cashier->AvatarOnPad() && !cashier->customers.empty() &&
        cashier->customers.front().get() == this && (!router || router->layerCount == 0))
        cashier->DoLoadBubble();
    if (customerBubble) customerBubble->Hide();
}

void Customer::ShowLook(int look) {
    // The first ten children are the looks, and only the chosen one stays active.
    for (int i = 0; i < kLooks && i < transform()->childCount(); ++i)
        transform()->GetChild(i)->gameObject()->SetActive(i == look);
    if (look >= transform()->childCount()) return;
    engine::Transform* model = transform()->GetChild(look);
    // Each look has its own animator, so `anim` is pointed at the visible model; the box moves to
    // that model's second child and keeps its local placement.
    anim = model->gameObject()->GetComponent<engine::Animator>();
    if (plate && model->childCount() > 1) plate->transform()->SetParent(model->GetChild(1), false);
}

// With isNew false only the look and type are set, and the restore methods fill in the rest.
// Trader looks follow the boat customers' looks among the children, hence the added
// OrderManager::kLooks.
void Customer::Init(int tp, bool isNew) {
    OrderManager* orders = OrderManager::Instance();
    const int look = orders ? orders->TakeLook(tp) : 0;
    ShowLook(tp == 0 ? look : OrderManager::kLooks + look);
    type = tp;
    if (!isNew) return;
    wareIndex = -1;
    stage = kIdle;
    goods = 0;
    KeepOrder();
    SetAgent(true);
    WareHouse* house = House();
    if (!house) return;
    // Only warehouse visitors are searched, so those already in the cashier queue hold no spot.
    wareIndex = FreeSpot(*house);
    house->AddCustomer(this);
    // With every spot held it waits where it stands until a spot's visitor leaves.
    const int marker = wareIndex + 1;
    targetPos = transform()->position();
    // Spot n uses uiSets[n + 1]: spots 0, 1 and 2 read entries 1, 2 and 3. Without a usable marker
    // the target stays the current position.
    if (wareIndex >= 0 && marker < static_cast<int>(house->uiSets.size()) && house->uiSets[marker])
        targetPos = house->uiSets[marker]->transform()->position();
    GoDestination(targetPos);
    if (!SaveManager::IsGuideRunning())
        if (UIHomeManager* hud = UIHomeManager::Instance()) hud->AddBar(kEventBar, type);
}

// Finds the lowest spot from 0 to 2 that no other visitor holds: with 0 and 2 taken it gives 1,
// with all three taken -1. It skips itself, so an index left from before does not block its own
// choice.
int Customer::FreeSpot(const WareHouse& house) const {
    for (int spot = 0; spot < kSpots; ++spot) {
        const bool held = std::any_of(house.customers.begin(), house.customers.end(), [this, spot](const engine::Ref<Customer>& c) {
            return c && c.get() != this && c->wareIndex == spot;
        });
        if (!held) return spot;
    }
    return -1;
}

// Picks the kind of goods and the order size, then reports both. The kind falls back to Gain3 when
// nothing is stocked, or when there is no warehouse.
void Customer::CreateRequire() {
    const WareHouse* house = House();
    const auto stocked = [house](GainsType kind) { return house && !house->IsEmpty(kind); };
    gainType = GainsType::Gain3;
    PartnerManager* partners = PartnerManager::Instance();
    if (type == 1) {
        // A trader looks for Gain5 first, then Gain4, the reverse of the boat customer's
        // preference.
        if (stocked(GainsType::Gain5)) gainType = GainsType::Gain5;
        else if (stocked(GainsType::Gain4)) gainType = GainsType::Gain4;
        goods = 0;
        // The rate is the item count itself, cut to a whole number and not limited by stock;
        // without a partner manager it is 0.
        goodsMax = partners ? static_cast<int>(partners->GetRate(kTraderOrderDuty)) : 0;
        KeepOrder();
        return;
    }
    // A boat customer moves on to Gain4 and then Gain5 only when Gain3 is out of stock.
    if (!stocked(GainsType::Gain3)) {
        if (stocked(GainsType::Gain4)) gainType = GainsType::Gain4;
        else if (stocked(GainsType::Gain5)) gainType = GainsType::Gain5;
    }
    const SaveManager* save = SaveManager::Instance();
    if (SaveManager::IsGuideRunning() && save && save->guide.step <= kTutorialOrderLastStep) {
        goodsMax = kTutorialOrder;
    } else {
        // Here the rate is a percentage on top of 30. A rate of 50 gives a cap of 45: a stock of
        // 100 makes an order of 45, a stock of 12 makes 12, and a stock of 1 is raised to the
        // minimum of 2.
        const float rate = partners ? static_cast<float>(partners->GetRate(kCustomerOrderDuty)) : 0.f;
        const int cap = static_cast<int>((rate / 100 + 1) * kBaseOrderCap);
        const int stock = house ? house->GetStorageCount(gainType) : 0;
        goodsMax = std::max(std::min(stock, cap), kMinOrder);
    }
    KeepOrder();
}

void Customer::ShowRequire() {
    // A size already above zero is kept, so a restored visit shows its saved order instead of
    // drawing a new one.
    if (goodsMax <= 0) CreateRequire();
    Face(Vector3::forward());
    if (!customerBubble) return;
    // Show must come before UpdateBar, because it resets the strip to empty and would wipe the
    // progress.
    customerBubble->Show(gainType);
    customerBubble->UpdateBar(goods, goodsMax);
    customerBubble->transform()->set_position(transform()->position() + kBubbleOffset);
    const GuideManager* guide = GuideManager::Instance();
    // orderCount rises in SettleOrder, so the dialog is limited to the time before the first boat
    // customer has been paid.
    if (guide && guide->orderCount == 0 && GuideManager::AtStep(GuideStep::CompleteCustomer)) {
        if (LayerHomeManager* router = LayerHomeManager::Instance())
            router->OpenDialogLayer(kTutorialDialog, guide->spirit ? guide->spirit->transform() : nullptr);
    }
}

// Restores a visitor waiting at the warehouse. It is put straight on its spot in kWaiting,
// skipping the walk.
void Customer::InitPresent(int tp, int count, int countMax, GainsType gtype) {
    WareHouse* house = House();
    Init(tp, false);
    // A restored visitor keeps its spot, so a later arrival does not take the same one.
    if (house) {
        wareIndex = FreeSpot(*house);
        house->AddCustomer(this);
        const int marker = wareIndex + 1;
        if (wareIndex >= 0 && marker < static_cast<int>(house->uiSets.size()) && house->uiSets[marker])
            transform()->set_position(house->uiSets[marker]->transform()->position());
    }
    isStop = true;
    stage = kWaiting;
    // Caps the restored count at the order size, so GetGap cannot go negative.
    goods = std::min(count, countMax);
    goodsMax = countMax;
    gainType = gtype;
    KeepOrder();
    Invoke("ShowPresent", [this] {
        ShowRequire();
        if (WareHouse* h = House(); h && h->IsFull()) h->CheckDeadCustomer();
        // A visit restored with its order already full, such as 5 of 5, goes on to the cashier.
        // The stage is tested again because it may have changed during the half-second delay.
        if (stage == kWaiting && goods >= goodsMax) CompleteOrder();
    }, kRestoreSeconds);
}

// Restores a visitor already in the queue with a full order. Init must run before FillPlate, since
// it moves the box to the model now shown.
void Customer::InitPresentInCashier(int tp, int count, GainsType gtype) {
    isStop = true;
    stage = kInQueue;
    goods = goodsMax = count;
    gainType = gtype;
    Init(tp, false);
    KeepOrder();
    FillPlate();
    // The place is worked out before joining the queue; afterwards the visitor would count itself
    // and stand one place too far back.
    transform()->set_position(QueueSpot());
    if (Cashier* cashier = Counter()) cashier->customers.emplace_back(this);
    Face(Vector3::left());
}

// Neither counts the item nor checks for the end: the caller must have updated `goods` already and
// decides isComplete.
void Customer::AddGain(bool isComplete) {
    ShowLight();
    if (customerBubble) customerBubble->UpdateBar(goods, goodsMax);
    if (TaskManager* tasks = TaskManager::Instance()) tasks->CheckTask(kTaskSell, 1);
    if (EmpireManager* empire = EmpireManager::Instance()) empire->CheckTask(kEmpireSell, 1);
    if (isComplete) CompleteOrder();
}

Vector3 Customer::QueueSpot() const {
    const Cashier* cashier = Counter();
    if (!cashier) return transform()->position();
    const auto n = static_cast<float>(cashier->customers.size());
    // With two visitors ahead, x is 3.75 + 2 * 1.25 = 6.25 from the cashier. Without a cashier the
    // visitor keeps its position.
    return cashier->transform()->position() + kQueueStart + Vector3(n * kQueueStep, 0, 0);
}

void Customer::FillPlate() {
    if (!plate) return;
    plate->SetActive(true);
    ObjectPoolManager* pool = ObjectPoolManager::Instance();
    // Four tokens fill the box whatever the order size. They sit at the corners: 0 and 1 at z
    // 0.13, 2 and 3 at z -0.13, with odd ones at positive x.
    for (int i = 0; pool && i < kBoxTokens; ++i) {
        engine::GameObject* token = pool->GetObj(Gains::TemplateName(gainType), plate->transform());
        if (!token) continue;
        token->transform()->set_localScale(Vector3::one() * Gains::kCarriedScale);
        token->transform()->set_localPosition(Vector3(i % 2 == 1 ? 0.13f : -0.13f, 0.05f, i < 2 ? 0.13f : -0.13f));
        if (auto* gains = token->GetComponent<Gains>()) gains->set_state(GainsState::Carried);
    }
    if (anim) anim->SetBool("IsBox", true);
}

void Customer::EmptyPlate() {
    if (!plate) return;
    plate->SetActive(false);
    if (anim) anim->SetBool("IsBox", false);
    ObjectPoolManager* pool = ObjectPoolManager::Instance();
    // Runs from the last child down, so that a token leaving the plate does not shift those still
    // to be recycled.
    for (int i = plate->transform()->childCount() - 1; pool && i >= 0; --i)
        pool->RecycleObj(plate->transform()->GetChild(i)->gameObject());
}

// Moves the visitor from the warehouse list to the cashier queue. It joins the queue at once,
// though it only starts walking after kQueueDelay, so another visitor finishing meanwhile gets the
// place behind it.
void Customer::CompleteOrder() {
    if (customerBubble) customerBubble->DoMark();
    stage = kWalkingToCashier;
    FillPlate();
    targetPos = QueueSpot();
    if (Cashier* cashier = Counter()) cashier->customers.emplace_back(this);
    Invoke("WalkToQueue", [this] { GoDestination(targetPos); }, kQueueDelay);
    if (WareHouse* house = House()) house->RemoveCustomer(this);
    // Together with the removal above, this frees the spot for FreeSpot.
    wareIndex = -1;
    if (Cashier* cashier = Counter(); cashier && cashier->trigger && GuideManager::IsGuide()) {
        if (GuideManager* guide = GuideManager::Instance()) guide->PointAt(cashier->trigger->transform());
    }
}

void Customer::Leave(int emoji) {
    if (bubble) {
        bubble->Init(emoji);
        bubble->transform()->set_localPosition(Vector3(0, kEmojiHeight, 0));
    }
    // The name "Leave" also serves as a flag: Update and AwaitsPayment ask whether it is pending,
    // so all three places must use the same string.
    Invoke("Leave", [this] {
        if (bubble) bubble->Hide();
        GoBack();
    }, kLeaveSeconds);
}

void Customer::CancelOrder() {
    if (WareHouse* house = House()) house->RemoveCustomer(this);
    wareIndex = -1;
    if (customerBubble) customerBubble->Hide();
    // The visitor never joins the queue here. The stage only bridges the pause, with the pending
    // "Leave" keeping Update from treating it as an arrival, until GoBack replaces it.
    stage = kWalkingToCashier;
    Leave(kGiveUpEmoji);
}

// The stage stays kInQueue during the thanks, and the pending "Leave" makes AwaitsPayment false,
// so the visitor no longer counts as unpaid.
void Customer::SettleOrder() {
    Leave(kThanksEmoji);
    if (TaskManager* tasks = TaskManager::Instance()) tasks->CheckTask(type == 0 ? kTaskOrder : kTaskTrade, 1);
    if (EmpireManager* empire = EmpireManager::Instance()) empire->CheckTask(type == 0 ? kEmpireOrder : kEmpireTrade, 1);
    if (GuideManager* guide = GuideManager::Instance(); guide && type == 0) ++guide->orderCount;
}

bool Customer::AwaitsPayment() const {
    // Once settled it thanks the cashier for a second before walking home.
    return stage == kInQueue && !IsInvoking("Leave");
}

void Customer::GoBack() {
    stage = kWalkingBack;
    if (agent) agent->stoppingDistance = kQueueReach;
    const engine::Transform* vehicle = transform()->parent();
    const Airport* airport = type == 1 ? GetComponentInParent<Airport>() : nullptr;
    if (airport) targetPos = airport->StandPosition();
    else targetPos = vehicle ? vehicle->position() + kBoardOffset : transform()->position();
    GoDestination(targetPos);
}

void Customer::GoDestination(Vector3 pos) {
    const BuildManager* build = BuildManager::Instance();
    // With navigation off the agent is left alone, while targetPos keeps the goal the caller
    // stored.
    if (build && !build->isNav) return;
    SetAgent(true);
    // An unchanged destination is not sent again, which spares a needless path request.
    if (agent && agent->isOnNavMesh() && agent->destination() != pos) agent->SetDestination(pos);
}

BigDecimal Customer::GetProfit() const {
    const BuildManager* build = BuildManager::Instance();
    PartnerManager* partners = PartnerManager::Instance();
    const EngineManager* engines = EngineManager::Instance();
    if (!build || !partners) return BigDecimal(0);
    // This rate multiplies directly, unlike the percentage in CreateRequire. A progress profit of
    // 100, 10 items, rate 2 and a bonus of 0.5 pay about 100 * 10 * 0.1 * 2 * 1.5 = 300. A missing
    // engine manager only drops the bonuses.
    const BigDecimal rate = partners->GetRate(type == 0 ? kCustomerPenceDuty : kTraderPenceDuty);
    const float bonus = engines ? engines->profitBonus[5] : 0.f;
    const float visitorBonus = !engines ? 0.f : type == 0 ? engines->customPenceBonus : engines->tradePenceBonus;
    // The factors are single precision, as the payout table was tuned.
    return build->GetProgressProfit() * BigDecimal(goodsMax) * BigDecimal(static_cast<double>(0.1f)) * rate *
           BigDecimal(static_cast<double>(1.f + bonus)) * BigDecimal(static_cast<double>(1.f + visitorBonus));
}

void Customer::ShowLight() {
    if (!gainVfx) return;
    gainVfx->gameObject()->SetActive(true);
    gainVfx->Play();
}

void Customer::KeepOrder() const {
    if (OrderManager* orders = OrderManager::Instance()) orders->KeepOrder(type, goods, goodsMax, gainType);
}

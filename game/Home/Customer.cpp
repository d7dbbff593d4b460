#include "Home/Customer.h"

#include <algorithm>

#include "Home/IslandRoster.h"
#include "Home/WareHouse.h"
#include "Managers/BuildManager.h"
#include "Managers/EmpireManager.h"
#include "Managers/PartnerManager.h"
#include "Managers/SaveManager.h"
#include "Managers/TaskManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/tween/DOTween.h"

using engine::Vector3;

namespace {

constexpr int kTraderOrderDuty = 22;
constexpr int kCustomerOrderDuty = 19;
// Until this tutorial step every boat customer wants the tutorial's order.
constexpr int kTutorialOrderLastStep = 8;

}  // namespace

void Customer::Awake() {
    agent = GetComponent<engine::NavMeshAgent>();
    if (agent) agent->speed = speed;
}

WareHouse* Customer::House() const { return dynamic_cast<WareHouse*>(IslandRoster::Current().wareHouse.get()); }

void Customer::SetAgent(bool on) {
    if (agent) agent->set_enabled(on);
}

void Customer::Face(Vector3 direction) {
    engine::DOLookAt(transform(), transform()->position() + direction, kTurnSeconds);
}

void Customer::Update() {
    isStop = !agent || !agent->enabled() || agent->velocity().sqrMagnitude() <= 0;
    const Vector3 here = transform()->position();
    switch (stage) {
        case kIdle:
            if (!isStop) stage = kWalkingToSpot;
            break;
        case kWalkingToSpot:
            if (isStop) {
                stage = kWaiting;
                SetAgent(false);
                ShowRequire();
            }
            break;
        case kWalkingToCashier:
            // A customer that gives up pauses here before walking back.
            if (!IsInvoking("GoBack") && Vector3::Distance(here, targetPos) <= kQueueReach) {
                stage = kInQueue;
                SetAgent(false);
                Face(Vector3::left());
            }
            break;
        case kWalkingBack:
            if (Vector3::Distance(here, targetPos) <= kBackReach) {
                stage = kBack;
                SetAgent(false);
                transform()->set_position(targetPos);
            }
            break;
        default:
            break;
    }
    // It keeps to the ground plane.
    const Vector3 now = transform()->position();
    if (now.y != 0) transform()->set_position(Vector3(now.x, 0, now.z));
}

int Customer::FreeSpot(const WareHouse& house) const {
    for (int spot = 0; spot < kSpots; ++spot) {
        const bool held = std::any_of(house.customers.begin(), house.customers.end(),
                                      [spot](const engine::Ref<Customer>& c) { return c && c->wareIndex == spot; });
        if (!held) return spot;
    }
    return -1;
}

void Customer::Init(int tp, bool isNew) {
    type = tp;
    wareIndex = -1;
    if (!isNew) return;
    stage = kIdle;
    goods = 0;
    homePos = transform()->position();
    SetAgent(true);
    WareHouse* house = House();
    if (!house) return;
    wareIndex = FreeSpot(*house);
    house->AddCustomer(this);
    const int marker = wareIndex + 1;
    if (marker < static_cast<int>(house->uiSets.size()) && house->uiSets[marker]) {
        targetPos = house->uiSets[marker]->transform()->position();
    }
    GoDestination(targetPos);
}

void Customer::CreateRequire() {
    const WareHouse* house = House();
    const auto stocked = [house](GainsType kind) { return house && !house->IsEmpty(kind); };
    gainType = GainsType::Gain3;
    PartnerManager* partners = PartnerManager::Instance();
    if (type == 1) {
        if (stocked(GainsType::Gain5)) gainType = GainsType::Gain5;
        else if (stocked(GainsType::Gain4)) gainType = GainsType::Gain4;
        goods = 0;
        goodsMax = partners ? static_cast<int>(partners->GetRate(kTraderOrderDuty)) : 0;
        return;
    }
    if (!stocked(GainsType::Gain3)) {
        if (stocked(GainsType::Gain4)) gainType = GainsType::Gain4;
        else if (stocked(GainsType::Gain5)) gainType = GainsType::Gain5;
    }
    const SaveManager* save = SaveManager::Instance();
    if (SaveManager::IsGuideRunning() && save && save->guide.step <= kTutorialOrderLastStep) {
        goodsMax = kTutorialOrder;
        return;
    }
    const float rate = partners ? static_cast<float>(partners->GetRate(kCustomerOrderDuty)) : 0.f;
    const int cap = static_cast<int>((rate / 100 + 1) * kBaseOrderCap);
    const int stock = house ? house->GetStorageCount(gainType) : 0;
    goodsMax = std::max(std::min(stock, cap), kMinOrder);
}

void Customer::ShowRequire() {
    if (goodsMax <= 0) CreateRequire();
    Face(Vector3::forward());
}

void Customer::AddGain(bool isComplete) {
    if (TaskManager* tasks = TaskManager::Instance()) tasks->CheckTask(kTaskSell, 1);
    if (EmpireManager* empire = EmpireManager::Instance()) empire->CheckTask(kEmpireSell, 1);
    if (isComplete) CompleteOrder();
}

void Customer::CompleteOrder() {
    stage = kWalkingToCashier;
    targetPos = queuePos;
    Invoke("WalkToQueue", [this] { GoDestination(targetPos); }, kQueueDelay);
    if (WareHouse* house = House()) house->RemoveCustomer(this);
}

void Customer::CancelOrder() {
    if (WareHouse* house = House()) house->RemoveCustomer(this);
    stage = kWalkingToCashier;
    Invoke("GoBack", &Customer::GoBack, kGiveUpSeconds);
}

void Customer::GoBack() {
    stage = kWalkingBack;
    if (agent) agent->stoppingDistance = kQueueReach;
    targetPos = homePos;
    GoDestination(targetPos);
}

void Customer::GoDestination(Vector3 pos) {
    const BuildManager* build = BuildManager::Instance();
    if (build && !build->isNav) return;
    SetAgent(true);
    if (agent && agent->isOnNavMesh() && agent->destination() != pos) agent->SetDestination(pos);
}

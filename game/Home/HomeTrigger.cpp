/*
 * Picks the carriers out of the colliders entering a zone, runs the avatar's one-off action there,
 * and registers those that IsWorkable lets through. Registration has two sides: the zone lists the
 * worker, and outside Gather zones the worker points back through trigger and triggerState, so
 * leaving or disabling the zone has to undo both. IsWorkable joins two questions: whether there is
 * something to do here, and whether this type of robot may do it. Both read the refiner and
 * warehouse that Awake looks up on the parent.
 */
#include "Home/HomeTrigger.h"

#include <algorithm>

#include "Home/BattleStage.h"
#include "Home/Builder.h"
#include "Home/DollPlayerController.h"
#include "Home/GainsHolders.h"
#include "Home/IslandRoster.h"
#include "Home/RefineMachine.h"
#include "Home/WareHouse.h"
#include "Home/Worker.h"
#include "Managers/BuildManager.h"
#include "Managers/GuideManager.h"
#include "Managers/HomeManager.h"
#include "Managers/OrderManager.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/tween/DOTween.h"

namespace {

// The avatar and the robots both pass this tag test; Worker::IsPlayer tells them apart.
constexpr const char* kWorkerTag = "Player";
constexpr float kBlueprintTurnSeconds = 0.2f;
constexpr float kBlueprintScale = 0.7f;
constexpr float kBlueprintLift = 0.5f;
constexpr float kBlueprintJumpPower = 5.f;
constexpr float kBlueprintJumpSeconds = 0.4f;

}  // namespace

void HomeTrigger::Awake() {
    engine::Transform* parent = transform()->parent();
    // Without a parent both references stay as they were set; with one they are overwritten, with
    // null where the component is absent.
    if (!parent) return;
    refiner = parent->gameObject()->GetComponent<GainsRefiner>();
    wareHouse = parent->gameObject()->GetComponent<GainsWareHouse>();
}

Worker* HomeTrigger::WorkerOf(engine::Collider* other) {
    if (!other || other->gameObject()->tag() != kWorkerTag) return nullptr;
    // The collider may sit on a child of the carrier, hence the search up through the parents.
    return other->gameObject()->GetComponentInParent<Worker>();
}

void HomeTrigger::OnTriggerEnter(engine::Collider* other) {
    Worker* worker = WorkerOf(other);
    if (!worker) return;
    if (worker->IsPlayer()) RunEntryAction(worker);
    if (worker->IsPlayer() && triggerId == TriggerState::RefinerOut) PointTheTutorialOn();
    // Tested at the moment of entry: a carrier reaching a RefinerIn zone without the machine's raw
    // goods is neither listed nor pointed at the zone.
    if (!IsWorkable(worker)) return;
    // A repeated entry keeps the place the worker already has, so nobody stands in the order
    // twice.
    if (std::find(workers.begin(), workers.end(), worker) == workers.end()) workers.emplace_back(worker);
    // A Gather zone starts the work directly and leaves the worker's trigger untouched, so
    // OnTriggerExit ends it with StopGather instead.
    if (triggerId == TriggerState::Gather) {
        worker->BeginGather(false);
        return;
    }
    worker->trigger = this;
    worker->triggerState = triggerId;
}

// In the tutorial the avatar leaving a machine's output is shown where the products go next.
void HomeTrigger::PointTheTutorialOn() const {
    GuideManager* guide = GuideManager::Instance();
    if (!guide || !refiner) return;
    const BuildManager* build = BuildManager::Instance();
    const RefineMachine* next = build ? build->GetRefineMachine(GainsType::Gain3, 0) : nullptr;
    if (GuideManager::AtStep(GuideStep::Produce2) && refiner->produceType() == GainsType::Gain2 && next && next->uiSets[0]) {
        guide->PointAt(next->uiSets[0]->transform());
    }
    // The roster holds the base type; a failed cast gives null and merely skips the hint below.
    const auto* house = dynamic_cast<const WareHouse*>(IslandRoster::Current().wareHouse.get());
    if (GuideManager::AtStep(GuideStep::CompleteCustomer) && refiner->produceType() == GainsType::Gain3 && house &&
        !house->customers.empty() && house->triggerIn()) {
        guide->PointAt(house->triggerIn()->transform());
    }
}

void HomeTrigger::RunEntryAction(Worker* avatar) {
    auto* player = dynamic_cast<DollPlayerController*>(avatar);
    if (!player) return;
    if (triggerId == TriggerState::BattleIn) player->BattleIn();
    else if (triggerId == TriggerState::BattleOut) player->BattleOut();
    else if (triggerId == TriggerState::BlueprintIn) DeliverBlueprint(player);
    else if (triggerId == TriggerState::Battle) EnterStage();
}

// The pad lies under the stage's gate; only an open stage is entered.
void HomeTrigger::EnterStage() const {
    // The stage component sits two levels up, on the parent of the gate, and a pad placed without
    // either level does nothing.
    const engine::Transform* gate = transform()->parent();
    engine::Transform* spot = gate ? gate->parent() : nullptr;
    auto* stage = spot ? spot->gameObject()->GetComponent<BattleStage>() : nullptr;
    if (stage && stage->status == kStageOpen) stage->GoBattle();
}

void HomeTrigger::DeliverBlueprint(DollPlayerController* avatar) {
    auto* machine = gameObject()->GetComponentInParent<RefineMachine>();
    HomeManager* home = HomeManager::Instance();
    if (!machine || !home || machine->stage != BuildStage::UnderConstruction || home->machinePrint <= 0) return;
    // Changed before the blueprint flies, so stepping in again during the jump fails the test
    // above: with 2 prints the first entry leaves 1 and the second takes none.
    machine->stage = BuildStage::BlueprintDelivered;
    home->machinePrint -= 1;
    const engine::Vector3 at = machine->transform()->position();
    // The point looked at takes the avatar's own height, so the avatar turns without tilting.
    engine::DOLookAt(avatar->transform(), engine::Vector3(at.x, avatar->transform()->position().y, at.z),
                     kBlueprintTurnSeconds);
    home->AddMoveLock();
    const BuildManager* build = BuildManager::Instance();
    engine::GameObject* blueprint = build ? build->blueprint.get() : nullptr;
    // The machine and the blueprint are held as Refs because the jump lands 0.4 seconds later,
    // when either object may be gone.
    const engine::Ref<RefineMachine> target(machine);
    const auto openSite = [target, blueprint = engine::Ref<engine::GameObject>(blueprint)] {
        if (blueprint) blueprint->SetActive(false);
        if (!target) return;
        if (auto* site = target->GetComponent<Builder>()) site->OpenBuild(false, true);
    };
    // Without a blueprint object there is no flight to wait for, and the site opens at once.
    if (!blueprint) return openSite();
    blueprint->SetActive(true);
    blueprint->transform()->set_localScale(engine::Vector3::one() * kBlueprintScale);
    blueprint->transform()->set_position(avatar->transform()->position() + engine::Vector3(0, kBlueprintLift, 0));
    engine::DOTween::Sequence()
        .Append(engine::DOJump(blueprint->transform(), at, kBlueprintJumpPower, 1, kBlueprintJumpSeconds))
        .AppendCallback(openSite)
        .SetTarget(this);
}

void HomeTrigger::OnTriggerExit(engine::Collider* other) {
    Worker* worker = WorkerOf(other);
    if (!worker) return;
    Remove(worker);
    // Where zones overlap, the worker may have entered another one since, and that zone's claim
    // must survive the leaving of this one.
    if (worker->trigger.get() == this) {
        worker->triggerState = TriggerState::Non;
        worker->trigger = nullptr;
    }
    if (triggerId == TriggerState::Gather) worker->StopGather();
}

void HomeTrigger::OnDisable() {
    // Carriers still listed are released here, so none keeps pointing at a disabled zone; those
    // claimed by another zone since are passed over.
    for (const auto& ref : workers) {
        Worker* worker = ref.get();
        if (!worker || worker->trigger.get() != this) continue;
        worker->triggerState = TriggerState::Non;
        worker->trigger = nullptr;
    }
    workers.clear();
}

// With A and then B listed, only A is active; once A is removed, B takes over without entering
// again.
bool HomeTrigger::IsActive(const Worker* worker) const { return !workers.empty() && workers.front() == worker; }

void HomeTrigger::Remove(const Worker* worker) {
    std::erase_if(workers, [worker](const engine::Ref<Worker>& ref) { return ref.get() == worker; });
}

bool HomeTrigger::IsWorkable(const Worker* worker) const {
    if (!PreconditionHolds(worker)) return false;
    // The avatar is bound by the precondition alone; the employment and type tests below are for
    // robots.
    if (worker->IsPlayer()) return true;
    if (worker->robotStage < Worker::kEmployedStage) return false;
    return RobotMayWork(worker);
}

bool HomeTrigger::PreconditionHolds(const Worker* worker) const {
    switch (triggerId) {
        case TriggerState::WarehouseIn:
            return wareHouse && worker->GetGainsCount(wareHouse->storageTypes) > 0;
        case TriggerState::RefinerIn:
            return refiner && worker->GetGainsCount(refiner->rawType()) > 0;
        case TriggerState::CustomerIn:
        case TriggerState::AirportIn: {
            const OrderManager* order = OrderManager::Instance();
            if (!order) return false;
            // 0 picks the customer's state and wanted goods, 1 the trader's; either way the state
            // must be at least 1 and the wanted goods in hand.
            const int visitorType = triggerId == TriggerState::CustomerIn ? 0 : 1;
            const int state = visitorType == 0 ? order->customState : order->tradeState;
            const GainsType wanted = visitorType == 0 ? order->customer.gainType : order->trader.gainType;
            return state >= 1 && worker->GetGainsCount(wanted) > 0;
        }
        case TriggerState::Build:
            return worker->IsPlayer();
        default:
            return true;
    }
}

bool HomeTrigger::RobotMayWork(const Worker* worker) const {
    const WorkerType type = worker->workerType;
    switch (triggerId) {
        case TriggerState::WarehouseIn:
            return type == WorkerType::Factory;
        case TriggerState::RefinerIn:
            return refiner && ((type == WorkerType::Miner && refiner->rawType() == GainsType::Gain1) ||
                               (type == WorkerType::Refiner && refiner->rawType() == GainsType::Gain2));
        case TriggerState::RefinerOut:
            // The Refiner collects from the machines the Miner feeds (raw Gain1) and delivers to
            // those with raw Gain2; the Factory carrier collects products from Gain3 up and
            // delivers to the warehouse.
            return refiner && ((type == WorkerType::Refiner && refiner->rawType() == GainsType::Gain1) ||
                               (type == WorkerType::Factory && refiner->produceType() >= GainsType::Gain3));
        case TriggerState::Gather:
            return type == WorkerType::Miner;
        // Robots are refused at CustomerIn, AirportIn and every other zone without a case above,
        // whatever they carry.
        default:
            return false;
    }
}

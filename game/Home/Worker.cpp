/*
 * Drives a goods carrier frame by frame as a small state machine. Update runs the work loop, which
 * chases slimes while Mining, holds back most exchanges until the walker has stopped, makes a
 * timed exchange with the zone in triggerState and then lets CheckIdle decide what follows. For
 * robots, CheckTrigger turns the levels of bag, machines and warehouse into a destination, and
 * GoDestination sets Running until the controller reports a stop through isStop. Tokens handed
 * over leave the bag through LoseGains, which restacks the rest and fits the pallets. The
 * exchanges share one timer, sellDuration.
 */
#include "Home/Worker.h"

#include <algorithm>
#include <cmath>

#include "Home/CropOffice.h"
#include "Home/Gains.h"
#include "Home/GainsHolders.h"
#include "Home/HomeTrigger.h"
#include "Home/IslandRoster.h"
#include "Home/Slime.h"
#include "Managers/BuildManager.h"
#include "Managers/EngineManager.h"
#include "Managers/GuideManager.h"
#include "Managers/HomeManager.h"
#include "Managers/LayerHomeManager.h"
#include "Managers/ObjectPoolManager.h"
#include "Managers/OrderManager.h"
#include "Managers/TechManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/tween/DOTween.h"

using engine::Vector3;

namespace {

constexpr const char* kPallet = "Pallet";
// A world point to look at, not a direction, so the final heading depends on where the worker
// stands.
const Vector3 kIdleFacing(0, 0, 50);

bool NavigationOn() {
    const BuildManager* build = BuildManager::Instance();
    // Without a BuildManager navigation counts as on.
    return !build || build->isNav;
}

Vector3 AtGround(Vector3 p) { return Vector3(p.x, 0, p.z); }

}  // namespace

void Worker::Awake() {
    Init();
    IslandRoster::Current().AddWorker(this);
}

// ChooseMinerJob runs this again while agent is empty, and the current position then becomes the
// new idle place.
void Worker::Init() {
    agent = gameObject()->GetComponent<engine::NavMeshAgent>();
    workState = WorkState::Idle;
    rawType = workerType == WorkerType::Miner     ? GainsType::Gain1
              : workerType == WorkerType::Refiner ? GainsType::Gain2
                                                  : GainsType::Gain3;
    // GoWaiting returns to this spot and CheckIdle measures from it.
    idlePos = transform()->position();
}

bool Worker::IsControlLocked() {
    const HomeManager* home = HomeManager::Instance();
    const LayerHomeManager* router = LayerHomeManager::Instance();
    return (home && home->moveLock) || (router && router->layerCount > 0);
}

bool Worker::CanWork() const { return IsPlayer() ? !IsControlLocked() : IsRobotAtWork(); }

void Worker::Update() {
    if (CanWork()) WorkLoop();
}

// A miner's cycle runs through several states: Mining finds a target, the next pass sends it off
// as Running, and once it has stopped CheckIdle makes it Non and usually sends it back to Mining
// through CheckTrigger.
void Worker::WorkLoop() {
    if (workState == WorkState::Mining && !Mine()) return;
    if (IsMoving()) {
        // The avatar can hand goods over while walking across these zones; collecting products,
        // throwing away and paying for a building need a standstill.
        const bool walksThrough = IsPlayer() && (triggerState == TriggerState::WarehouseIn ||
                                                 triggerState == TriggerState::RefinerIn ||
                                                 triggerState == TriggerState::TechIn);
        if (!walksThrough) return;
    }
    RunExchange();
    CheckIdle();
}

bool Worker::Mine() {
    // With no room or no prey the target is dropped and CheckTrigger picks another job, such as
    // delivering.
    if (IsBagFull() || IslandRoster::Current().IsCropEmpty()) {
        slimeGathering = nullptr;
        CheckTrigger();
        return false;
    }
    const Slime* slime = slimeGathering.get();
    // A target that is gone, dead or off the ground is replaced here, but the walk to the new one
    // starts on the next pass.
    if (!slime || slime->state != Slime::kAlive || !slime->isGround) {
        if (Slime* nearest = FindNearestSlime()) {
            if (agent) agent->stoppingDistance = kChaseStoppingDistance;
            slimeGathering = nearest;
        }
        return false;
    }
    // Leaves the Mining state for Running, so the slime's position is read again only after
    // CheckTrigger has set Mining anew.
    GoDestination(slime->transform()->position(), 0);
    return true;
}

// Alive and inside the field; the first found wins a tie.
Slime* Worker::FindNearestSlime() const {
    const Vector3 here = transform()->position();
    Slime* nearest = nullptr;
    // Slimes at this distance or further are not found; each nearer one lowers the bound for those
    // after it.
    float bound = kSlimeSearchBound;
    for (const auto& ref : IslandRoster::Current().slimes) {
        Slime* slime = ref.get();
        if (!slime || slime->state != Slime::kAlive || !slime->isGround) continue;
        const float distance = Vector3::Distance(slime->transform()->position(), here);
        if (distance < bound) {
            bound = distance;
            nearest = slime;
        }
    }
    return nearest;
}

bool Worker::IsMoving() const {
    if (!isStop) return true;
    // The avatar also counts as moving while its agent still has speed after isStop is set; a
    // robot goes by isStop alone.
    return IsPlayer() && agent && agent->enabled() && agent->velocity() != Vector3::zero();
}

void Worker::RunExchange() {
    switch (triggerState) {
        case TriggerState::WarehouseIn:
        case TriggerState::RefinerIn:
        case TriggerState::RefinerOut:
        case TriggerState::Trush:
            sellDuration += engine::Time::deltaTime();
            // The time must exceed the interval, and the surplus is dropped: with an interval of
            // 0.1 and frames of 0.03 the step comes on the fourth frame, at 0.12, and counting
            // restarts from 0.
            if (sellDuration <= sellInterval) return;
            sellDuration = 0;
            if (triggerState == TriggerState::WarehouseIn) WareInHouse();
            else if (triggerState == TriggerState::RefinerIn) PutInRefiner();
            else if (triggerState == TriggerState::RefinerOut) PutOutRefiner();
            else DoTrush();
            return;
        case TriggerState::Build:
            // A pad that is gone or hidden ends the visit here, so CheckIdle can release a worker
            // still in Triggering.
            if (!trigger || !trigger->gameObject()->activeInHierarchy()) {
                triggerState = TriggerState::Non;
                return;
            }
            sellDuration += engine::Time::deltaTime();
            // Payment ticks come at twice the rate of the goods exchanges.
            if (sellDuration <= sellInterval / 2) return;
            sellDuration = 0;
            PayForBuild(trigger.get());
            return;
        default:
            return;
    }
}

void Worker::CheckIdle() {
    // Turns an arrival into Non at once, so the checks below can choose the next job in the same
    // call.
    if (isStop && workState == WorkState::Running) workState = WorkState::Non;
    // The zone was left after an exchange. Going through Running delays the next choice to a later
    // pass, when the worker has stopped.
    if (triggerState == TriggerState::Non && workState == WorkState::Triggering) {
        workState = WorkState::Running;
        return;
    }
    if (workState == WorkState::Non) {
        // Close enough to the waiting place counts as there, so the worker settles and turns
        // instead of asking for a job on this pass.
        if (Vector3::Distance(transform()->position(), idlePos) < kIdleReach) {
            workState = WorkState::Idle;
            engine::DOLookAt(transform(), kIdleFacing, kTurnSeconds);
        } else {
            CheckTrigger();
        }
    } else if (workState == WorkState::Idle) {
        // An idle worker keeps asking for work; GoWaiting returns early in Idle, so finding none
        // does not send it walking again.
        CheckTrigger();
    }
}

void Worker::GoDestination(Vector3 pos, float delay) {
    // When the agent cannot be sent, state and target stay as they were.
    if (!NavigationOn() || !agent || !agent->enabled() || !agent->isOnNavMesh()) return;
    movePos = pos;
    workState = WorkState::Running;
    // Forgetting the last faced target makes Exchanged turn the worker again at the next zone,
    // even if it is the same one.
    lastLookingTarget = nullptr;
    const auto send = [this, pos] {
        // Checked again because a delayed call runs later, when the agent may be gone or off the
        // mesh.
        if (!agent || !agent->isOnNavMesh()) return;
        // Sending the same destination again would restart the path search. The squared limit
        // corresponds to a distance of 0.00001.
        if ((agent->destination() - pos).sqrMagnitude() < 1e-10f && agent->hasPath()) return;
        agent->SetDestination(pos);
    };
    // The delay works as a switch: a positive value waits kSendDelay, whatever its size.
    if (delay > 0) {
        engine::DOTween::DelayedCall(kSendDelay, send).SetTarget(this);
    } else {
        send();
    }
}

void Worker::GoWaiting() {
    if (workState == WorkState::Idle) return;
    // Set here as well, because GoDestination leaves the state unchanged when it cannot send the
    // agent.
    workState = WorkState::Running;
    GoDestination(idlePos, kSendDelay);
}

void Worker::SendTo(HomeTrigger* zone) { GoDestination(zone->transform()->position(), 0); }

void Worker::CheckTrigger() {
    // Starts awake on each choice; the job methods set it again when the next station has no room.
    isSleep = false;
    switch (workerType) {
        case WorkerType::Factory: ChooseFactoryJob(); return;
        case WorkerType::Refiner: ChooseRefinerJob(); return;
        case WorkerType::Miner: ChooseMinerJob(); return;
        // The avatar and Market workers get no destination from here, so for them the call just
        // clears isSleep.
        default: return;
    }
}

void Worker::ChooseFactoryJob() {
    const IslandRoster& roster = IslandRoster::Current();
    GainsWareHouse* house = roster.wareHouse.get();
    const bool houseFull = house && house->IsFull();
    // Delivering comes before collecting: even one token in the bag goes to the warehouse while it
    // has room.
    if (!IsBagEmpty() && house && !houseFull && house->triggerIn()) {
        SendTo(house->triggerIn());
        return;
    }
    GainsRefiner* lineEnd = roster.GetMostProduceRefineMachine(workerType);
    if (!IsBagFull() && lineEnd && lineEnd->ProduceCount() > 0 && lineEnd->triggerOut()) {
        SendTo(lineEnd->triggerOut());
        return;
    }
    // Reached with nothing to deliver or collect, or with no room for it; a full warehouse marks
    // the worker as asleep.
    isSleep = houseFull;
    GoWaiting();
}

void Worker::ChooseRefinerJob() {
    const IslandRoster& roster = IslandRoster::Current();
    GainsRefiner* least = roster.GetLeastRawRefineMachine(workerType);
    GainsRefiner* most = roster.GetMostProduceRefineMachine(workerType);
    // Raw goods in the bag go first to the machine the roster names as shortest of them; the bag
    // need not be full.
    if (least && GetGainsCount(GainsType::Gain2) > 0 && !least->IsRawFull() && least->triggerIn()) {
        SendTo(least->triggerIn());
        return;
    }
    if (!IsBagFull() && most && most->ProduceCount() > 0 && most->triggerOut()) {
        SendTo(most->triggerOut());
        return;
    }
    // If even that machine is full, further raw goods have nowhere to go.
    isSleep = least && least->IsRawFull();
    GoWaiting();
}

void Worker::ChooseMinerJob() {
    if (!agent) Init();
    const IslandRoster& roster = IslandRoster::Current();
    const bool slimeAlive = !roster.IsCropEmpty();
    // With room in the bag the miner hunts on while slimes live. Once the field is empty, 2 tokens
    // of 4 are enough to deliver, and an empty bag sends it to wait.
    if (!IsBagFull() && (slimeAlive || IsBagEmpty())) {
        if (!slimeAlive) {
            GoWaiting();
            return;
        }
        if (agent) agent->stoppingDistance = kChaseStoppingDistance;
        workState = WorkState::Mining;
        return;
    }
    if (agent) agent->stoppingDistance = kChaseStoppingDistance;
    GainsRefiner* least = roster.GetLeastRawRefineMachine(workerType);
    if (least && !least->IsRawFull() && least->triggerIn()) {
        SendTo(least->triggerIn());
        return;
    }
    // A machine exists but could not be delivered to.
    isSleep = least != nullptr;
    GoWaiting();
}

void Worker::StepAside() {
    // For the avatar, which has no job choice, this takes the place of the CheckTrigger a robot
    // would call.
    if (trigger) trigger->Remove(this);
}

void Worker::Exchanged(engine::Transform* lookTarget, Vector3 facePoint) {
    workState = WorkState::Triggering;
    // Repeated steps at the same zone keep the heading, so the turn is not restarted with each
    // token.
    if (lastLookingTarget.get() != lookTarget) {
        lastLookingTarget = lookTarget;
        FacePoint(facePoint);
    }
    OnExchanged();
}

void Worker::FacePoint(Vector3 point) {
    const Vector3 here = transform()->position();
    // Looking at a point at its own height keeps the body upright.
    engine::DOLookAt(transform(), Vector3(point.x, here.y, point.z), kTurnSeconds);
}

void Worker::WareInHouse() {
    HomeTrigger* zone = trigger.get();
    GainsWareHouse* house = zone ? zone->wareHouse.get() : nullptr;
    // For a robot a failed check means choosing a new job; the avatar simply stays.
    if (!zone || !house || !zone->IsActive(this)) return CheckTrigger();
    Gains* gains = GetLastGains(house->storageTypes);
    if (!gains) return IsPlayer() ? StepAside() : CheckTrigger();
    if (house->IsFull()) return CheckTrigger();
    const auto& points = house->pointList;
    // The facing point moves on after each 12 stored tokens and wraps around: with 3 points, 0 to
    // 11 stored give the first, 12 to 23 the second and 36 the first again.
    const Vector3 point = points.empty() ? zone->transform()->position()
                                         : points[(house->StoredCount() / 12) % static_cast<int>(points.size())];
    Exchanged(zone->transform(), AtGround(point));
    // Taken out before its flight starts, so the restack in LoseGains does not pull the token back
    // into the bag.
    LoseGains(gains);
    gains->WareInHouse();
}

void Worker::PutInRefiner() {
    HomeTrigger* zone = trigger.get();
    GainsRefiner* machine = zone ? zone->refiner.get() : nullptr;
    if (!machine || machine->GetPrevRefiner()) return;  // fed by its line
    if (!zone->IsActive(this)) return CheckTrigger();
    // Takes the newest token the machine accepts, wherever it lies in the stack; other kinds stay.
    Gains* gains = GetLastGains(machine->rawType());
    if (!gains) return IsPlayer() ? StepAside() : CheckTrigger();
    if (machine->IsRawFull()) return CheckTrigger();
    Exchanged(zone->transform(), AtGround(zone->transform()->position()));
    LoseGains(gains);
    gains->PutInRefiner(machine);
}

void Worker::PutOutRefiner() {
    HomeTrigger* zone = trigger.get();
    GainsRefiner* machine = zone ? zone->refiner.get() : nullptr;
    // A machine can only come from a zone, so zone is not null once the first test has passed.
    if (!machine || !zone->IsActive(this) || machine->ProduceCount() <= 0) return CheckTrigger();
    if (IsBagFull()) return IsPlayer() ? StepAside() : CheckTrigger();
    Exchanged(zone->transform(), AtGround(zone->transform()->position()));
    machine->TakeOutProduce(this);
}

void Worker::DoTrush() {
    if (gainsList.empty()) {
        if (!IsPlayer()) CheckTrigger();
        return;
    }
    engine::Transform* can = IslandRoster::Current().trush.get();
    // The newest token goes first, whatever its kind.
    Gains* gains = gainsList.back().get();
    Exchanged(can, can ? can->position() : transform()->position());
    // If the last entry is an empty reference, this removes the empty entries, so they cannot
    // block the can.
    LoseGains(gains);
    if (gains) gains->PutInTrush();
}

// Still full when bagMax drops below the number carried. Empty references count here, unlike in
// GetGainsCount.
bool Worker::IsBagFull() const { return static_cast<int>(gainsList.size()) >= bagMax; }
bool Worker::IsBagEmpty() const { return gainsList.empty(); }

int Worker::GetGainsCount(GainsType type) const { return GetGainsCount(std::vector<GainsType>{type}); }

int Worker::GetGainsCount(const std::vector<GainsType>& types) const {
    return static_cast<int>(std::count_if(gainsList.begin(), gainsList.end(), [&](const engine::Ref<Gains>& g) {
        return g && std::find(types.begin(), types.end(), g->type) != types.end();
    }));
}

Gains* Worker::GetLastGains(GainsType type) const { return GetLastGains(std::vector<GainsType>{type}); }

Gains* Worker::GetLastGains(const std::vector<GainsType>& types) const {
    // Searching from the back hands out the newest matching token first.
    for (auto it = gainsList.rbegin(); it != gainsList.rend(); ++it)
        if (*it && std::find(types.begin(), types.end(), (*it)->type) != types.end()) return it->get();
    return nullptr;
}

void Worker::GainGains(Gains* gains) {
    gainsList.emplace_back(gains);
    // A miner chooses again after each token, so it turns to delivery as soon as the bag is full.
    if (workerType == WorkerType::Miner) CheckTrigger();
}

void Worker::LoseGains(Gains* gains) {
    std::erase_if(gainsList, [gains](const engine::Ref<Gains>& g) { return g.get() == gains; });
    ResetBag();
}

void Worker::ResetBag() {
    for (std::size_t i = 0; i < gainsList.size(); ++i) {
        Gains* gains = gainsList[i].get();
        // Tokens still flying in are left alone, since a second tween would fight their flight.
        if (gains && gains->state() == GainsState::Carried)
            engine::DOLocalMove(gains->transform(), Gains::BagSlot(static_cast<int>(i)), kRestackSeconds);
    }
    // Rounds up to whole pallets of 4: 0 tokens need 0, 4 need 1 and 5 need 2.
    const std::size_t needed = (gainsList.size() + kBagLayer - 1) / kBagLayer;
    ObjectPoolManager* pool = ObjectPoolManager::Instance();
    engine::Transform* node = bagNode ? bagNode.get() : transform();
    while (plates.size() < needed && pool) {
        engine::GameObject* pallet = pool->GetObj(kPallet, node);
        // Without this exit the loop would not end when the pool has no pallet to give.
        if (!pallet) break;
        // Placed by the count before it is added, so pallets stand at heights 0.5, 0.9, 1.3 and so
        // on.
        pallet->transform()->set_localPosition(Vector3(0, 0.5f + 0.4f * static_cast<float>(plates.size()), -0.5f));
        pallet->transform()->set_localScale(Vector3::zero());
        engine::DOScale(pallet->transform(), 1.f, kRestackSeconds);
        plates.emplace_back(pallet);
    }
    // Surplus pallets go from the top down, so the heights of the others still match their places.
    while (plates.size() > needed) {
        if (engine::GameObject* pallet = plates.back().get(); pallet && pool) pool->RecycleObj(pallet);
        plates.pop_back();
    }
}

void Worker::ReserveBag() {
    // A negative bagMax becomes 0 first; cast directly to an unsigned type it would ask for an
    // enormous reserve.
    const auto full = static_cast<std::size_t>(std::max(bagMax, 0));
    gainsList.reserve(full);
    plates.reserve((full + kBagLayer - 1) / kBagLayer);
}

std::vector<int> Worker::BagKinds() const {
    std::vector<int> kinds;
    for (const auto& g : gainsList)
        if (g) kinds.push_back(static_cast<int>(g->type));
    return kinds;
}

void Worker::GenerateGain(const std::vector<int>& types) {
    const OrderManager* order = OrderManager::Instance();
    // In this order state a Market worker starts with an empty bag.
    if (workerType == WorkerType::Market && order && order->workerState == -1) return;
    // The kinds are copied into the call because the caller's list may be gone when it runs.
    engine::DOTween::DelayedCall(kRestoreDelay, [this, types] { RestoreBag(types); }).SetTarget(this);
}

void Worker::RestoreBag(std::vector<int> types) {
    ObjectPoolManager* pool = ObjectPoolManager::Instance();
    engine::Transform* node = bagNode ? bagNode.get() : transform();
    for (int kind : types) {
        // Prefabs are matched by name, so their order in gainPrefabs does not matter; a saved kind
        // without a prefab is skipped.
        const auto found = std::find_if(gainPrefabs.begin(), gainPrefabs.end(), [kind](const engine::Prefab* p) {
            return p && p->name() == Gains::TemplateName(static_cast<GainsType>(kind));
        });
        if (found == gainPrefabs.end()) continue;
        engine::GameObject* object =
            pool ? pool->GetObj(**found, node) : engine::Instantiate(**found, node->gameObject());
        if (!object) continue;
        if (Gains* gains = object->GetComponent<Gains>()) gains->GenerateInWorker(this);
    }
    // One restack at the end places the restored tokens and adds their pallets together.
    ResetBag();
}

// Without force the tutorial will hold gathering back before its harvest step.
void Worker::BeginGather(bool isForce) {
    if (IsBagFull()) return;
    if (!isForce && GuideManager::IsGuide() && GuideManager::Step() < GuideStep::GatherCrops) return;
    isGathering = true;
    if (anim) anim->SetBool("IsGather", true);
    OnGatherSwitched();
}

void Worker::StopGather() {
    // Repeated calls end here, so the hook runs once for each real stop.
    if (!isGathering) return;
    isGathering = false;
    if (anim) anim->SetBool("IsGather", false);
    OnGatherSwitched();
}

void Worker::GatherCrop(Slime* slime) {
    if (!slime || slime->hp <= 0) return;
    if (IsPlayer()) {
        const TechManager* tech = TechManager::Instance();
        // The tech value is a fraction added to 1: 0.5 raises the hit from about 3.33 to about 5.
        // A missing TechManager leaves the plain hit.
        const bool killed = slime->DoGather(kHitDamage * (1 + (tech ? tech->values[kGatherTech] : 0.f)), this);
        if (GuideManager* guide = GuideManager::Instance(); guide && killed) guide->CountSlime();
        return;
    }
    // A robot takes the mine office's gather time over a slime, shortened by its engines.
    const CropOffice* office = IslandRoster::Current().cropOffice.get();
    // Without an office there is no gather time to divide by, so robots deal no damage.
    if (!office) return;
    const EngineManager* engines = EngineManager::Instance();
    // A longer gather time weakens the hit: a time of 2 with a bonus of 0.5 gives 3.33 / 2 * 1.5,
    // about 2.5. gatherTime must not be 0.
    slime->DoGather(kHitDamage / office->gatherTime * (1 + (engines ? engines->gatherSpeedBonus : 0.f)), this);
}

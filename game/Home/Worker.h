// The base of every walker that carries goods, the avatar and the robots: the bag of tokens with
// its pallets, the per-frame work loop that runs the exchange of the zone it stands in, moves on
// the navigation mesh, the hits on the slimes its harvester touches and, for the robots, the job
// choice that sends them from zone to zone (a Miner chases the nearest slime in the field). The
// avatar's and the robots' controllers derive from it and call the base Awake and Update.
#pragma once

#include <vector>

#include "Home/GainsType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Math.h"

namespace engine {
class Animator;
class NavMeshAgent;
class Prefab;
}  // namespace engine

class Gains;
class HomeTrigger;
class Slime;
enum class TriggerState : int;

enum class WorkerType : int { Player = 0, Miner = 1, Refiner = 2, Factory = 3, Market = 4 };
enum class WorkState : int { Non = 0, Mining = 1, Running = 2, Triggering = 3, Idle = 4 };

class Worker : public engine::Behaviour {
public:
    static constexpr int kBagLayer = 4;             // tokens per pallet
    static constexpr int kEmployedStage = 2;        // robot stage from which it works
    static constexpr float kSellInterval = 0.1f;
    static constexpr float kSendDelay = 0.2f;
    static constexpr float kIdleReach = 1.f;
    static constexpr float kTurnSeconds = 0.3f;
    static constexpr float kRestackSeconds = 0.2f;
    static constexpr float kRestoreDelay = 0.1f;
    // Ten thirds of a hit point in single precision: bare-handed, the avatar kills a full slime in
    // 30 physics steps.
    static constexpr float kHitDamage = 3.3333333f;
    static constexpr int kGatherTech = 3;  // the tech value that speeds the avatar's harvest
    static constexpr float kChaseStoppingDistance = 1.f;
    static constexpr float kSlimeSearchBound = 99.f;

    float speed = 4.5f;
    WorkerType workerType = WorkerType::Player;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Transform> bagNode;
    std::vector<engine::Ref<Gains>> gainsList;  // oldest first
    int bagMax = 4;
    std::vector<engine::Ref<engine::GameObject>> plates;  // bottom first
    float sellDuration = 0;
    float sellInterval = kSellInterval;
    TriggerState triggerState{};
    engine::Ref<HomeTrigger> trigger;
    bool isStop = true;  // set each frame by the controller
    WorkState workState = WorkState::Idle;
    engine::Ref<engine::NavMeshAgent> agent;
    bool isGathering = false;
    engine::Ref<engine::Transform> lastLookingTarget;
    GainsType rawType = GainsType::Gain1;
    engine::Vector3 idlePos;
    engine::Vector3 movePos;
    std::vector<const engine::Prefab*> gainPrefabs;  // one per kind, to rebuild the bag
    bool isSnail = false;
    bool isSleep = false;
    engine::Ref<Slime> slimeGathering;  // a Miner's current target
    // Kept by the robot controller: its build stage and its scripted step (below 0 at work).
    int robotStage = kEmployedStage;
    int robotStep = -1;

    void Awake() override;
    void Update() override;

    void Init();
    void GoDestination(engine::Vector3 pos, float delay);
    void GoWaiting();
    void CheckTrigger();

    bool IsBagFull() const;
    bool IsBagEmpty() const;
    int GetGainsCount(GainsType type) const;
    int GetGainsCount(const std::vector<GainsType>& types) const;
    Gains* GetLastGains(GainsType type) const;
    Gains* GetLastGains(const std::vector<GainsType>& types) const;
    void GainGains(Gains* gains);
    // Takes the token out of the bag (it is being handed over) and restacks.
    void LoseGains(Gains* gains);
    void ResetBag();
    // Room for a full bag of bagMax and its pallets, so filling it allocates nothing.
    void ReserveBag();
    void GenerateGain(const std::vector<int>& types);
    // The bag's kinds, oldest first, as the save keeps them.
    std::vector<int> BagKinds() const;

    void BeginGather(bool isForce);
    void StopGather();
    // One hit on a slime in the harvester's reach; a dead slime takes none.
    void GatherCrop(Slime* slime);

    // The exchange steps of the zone it stands in.
    void WareInHouse();
    void PutInRefiner();
    void PutOutRefiner();
    void DoTrush();

    bool IsPlayer() const { return workerType == WorkerType::Player; }
    // The avatar is held: the move lock is set or a counted screen is open.
    static bool IsControlLocked();
    // A robot that is employed and not in a scripted scene.
    bool IsRobotAtWork() const { return robotStage >= kEmployedStage && robotStep < 0; }

    // The avatar's controller shows its bag's MAX sign, plays its sounds and effects and starts
    // and stops its pay ticks here; a robot has none of these.
    virtual void ShowBagMax() {}
    virtual void OnGainsCollected() {}
    virtual void OnExchanged() {}
    // Gathering has just started or stopped.
    virtual void OnGatherSwitched() {}
    virtual void PayForBuild(HomeTrigger*) {}

protected:
    // Whether the work loop may run this frame.
    virtual bool CanWork() const;

private:
    void WorkLoop();
    // A Miner's chase; false when the frame's work ends with it.
    bool Mine();
    Slime* FindNearestSlime() const;
    bool IsMoving() const;
    void RunExchange();
    void CheckIdle();
    void StepAside();
    // A successful step: the worker works here now and faces the target once per visit.
    void Exchanged(engine::Transform* lookTarget, engine::Vector3 facePoint);
    void FacePoint(engine::Vector3 point);
    void ChooseFactoryJob();
    void ChooseRefinerJob();
    void ChooseMinerJob();
    void SendTo(HomeTrigger* zone);
    void RestoreBag(std::vector<int> types);
};

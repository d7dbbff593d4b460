// Who takes part in the goods road on the running island: the carriers in the island's order
// (the avatar first, then the robots), the refine machines, the warehouse and the trash can.
// Carriers list themselves when they wake; stations list themselves or are listed by the scene.
// It owns nothing: entries read as empty once their objects are gone.
#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class GainsRefiner;
class GainsWareHouse;
class Worker;
enum class WorkerType : int;

class IslandRoster : public engine::EngineService {
public:
    explicit IslandRoster(engine::Engine&) {}
    static IslandRoster& Current();

    std::vector<engine::Ref<Worker>> workers;
    std::vector<engine::Ref<GainsRefiner>> refineMachines;
    engine::Ref<GainsWareHouse> wareHouse;
    engine::Ref<engine::Transform> trush;
    engine::Ref<engine::Transform> monsterBoat;

    void AddWorker(Worker* worker);
    // Built machines a robot of this type delivers to, fewest raw tokens first (the first wins
    // ties); a Miner feeds Gain2 machines, the others Gain3 machines.
    GainsRefiner* GetLeastRawRefineMachine(WorkerType type) const;
    // Built machines a robot of this type fetches from, most products first: a Refiner the Gain2
    // machines, the others the ends of the production lines (Gain3 or later, nothing after them).
    GainsRefiner* GetMostProduceRefineMachine(WorkerType type) const;
    // No slime is alive. The slime field is not on the island yet, so there is never one.
    bool IsCropEmpty() const { return true; }
};

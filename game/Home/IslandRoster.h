// Who takes part in the goods road on the running island: the carriers in the island's order
// (the avatar first, then the robots), the refine machines, the warehouse, the trash can, the
// slime field with its slimes and the mine office that tunes it. Carriers and machines list
// themselves when they wake, and with them every other one of the scene, inactive ones included
// (an inactive object never wakes to list itself); other stations list themselves or are listed
// by the scene. It owns nothing: entries read as empty once their objects are gone.
#pragma once

#include <array>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class CropOffice;
class GainsRefiner;
class GainsWareHouse;
class Slime;
class SlimeField;
class Worker;
enum class WorkerType : int;

class IslandRoster : public engine::EngineService {
public:
    static constexpr int kSlimes = 26;

    explicit IslandRoster(engine::Engine&) {}
    static IslandRoster& Current();

    std::vector<engine::Ref<Worker>> workers;
    std::vector<engine::Ref<GainsRefiner>> refineMachines;
    engine::Ref<GainsWareHouse> wareHouse;
    engine::Ref<engine::Transform> trush;
    engine::Ref<engine::Transform> monsterBoat;
    engine::Ref<SlimeField> slimeField;
    // Filled by the slime field when it makes its slimes, in the order it made them.
    std::array<engine::Ref<Slime>, kSlimes> slimes;
    engine::Ref<CropOffice> cropOffice;

    // Lists the worker and every worker of the scene with it, inactive or not: once each, and
    // entries of an island left behind are dropped. Workers stay sorted by their place among
    // their siblings (a stable sort), which decides their save slots.
    void AddWorker(Worker* worker);
    // The same for the machines, which keep the scene's hierarchy order.
    void AddRefineMachine(GainsRefiner* machine);
    // The first listed carrier of this type, if any.
    Worker* GetWorker(WorkerType type) const;
    // The built machine a robot of this type delivers to: the fewest raw tokens, then the longest
    // line of built machines after it, then the later one; a Miner feeds Gain2 machines, the
    // others Gain3 machines.
    GainsRefiner* GetLeastRawRefineMachine(WorkerType type) const;
    // The built machine a robot of this type fetches from, most products first and the later one
    // on ties: a Refiner the Gain2 machines, the others the ends of the production lines (Gain3
    // or later, nothing after them).
    GainsRefiner* GetMostProduceRefineMachine(WorkerType type) const;
    // No slime is alive.
    bool IsCropEmpty() const;
};

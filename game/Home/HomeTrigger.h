// A work zone on the island floor: keeps the carriers standing in it in order of entry, the first
// being the one that works there. Carriers run the zone's exchange from their own work loop; the
// zone only decides who may register (IsWorkable) and tells them when they enter and leave. The
// avatar stepping in also starts the zone's own action, such as the battle pose at the edges of
// the battle area.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class DollPlayerController;
class GainsRefiner;
class GainsWareHouse;
class Worker;

enum class TriggerState : int {
    Non = 0,
    WarehouseIn = 1,
    RefinerIn = 2,
    RefinerOut = 3,
    CustomerIn = 4,
    Build = 5,
    AirportIn = 6,
    Trush = 7,
    PierIn = 8,
    TechIn = 9,
    Gather = 10,
    Cashier = 11,
    BattleIn = 12,
    BattleOut = 13,
    Battle = 14,
    BlueprintIn = 15,
};

class HomeTrigger : public engine::Behaviour {
public:
    TriggerState triggerId = TriggerState::Non;
    engine::Ref<GainsRefiner> refiner;      // on the zone's parent, if any
    engine::Ref<GainsWareHouse> wareHouse;  // on the zone's parent, if any
    std::vector<engine::Ref<Worker>> workers;

    void Awake() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    bool IsWorkable(const Worker* worker) const;
    // The first registered worker, the one that works here.
    bool IsActive(const Worker* worker) const;
    void Remove(const Worker* worker);

private:
    void RunEntryAction(Worker* avatar);
    void PointTheTutorialOn() const;
    // The avatar hands a blueprint to the machine waiting for one; its site then opens.
    void DeliverBlueprint(DollPlayerController* avatar);
    void EnterStage() const;
    bool PreconditionHolds(const Worker* worker) const;
    bool RobotMayWork(const Worker* worker) const;
    static Worker* WorkerOf(engine::Collider* other);
};

// The home scene's registry of the island's world objects. When the scene is created it chooses
// the island's terrain pieces and season from the island counter (read straight from the save
// store, before the save is loaded) and finds the stations below it. Everything else on the island
// reaches a station through it. It owns nothing: the stations are scene objects.
#pragma once

#include <vector>

#include "Managers/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Math.h"
#include "engine/math/BigDecimal.h"
#include "engine/ui/Canvas.h"

namespace engine {
class Prefab;
class SaveStore;
}  // namespace engine

class Airport;
class BattleField;
class OrderOffice;
class Pier;
class GemMerchant;
class RefineMachine;
class SmithHouse;
class Submarine;
class Worker;
enum class GainsType : int;
enum class WorkerType : int;

class BuildManager : public Singleton<BuildManager> {
public:
    static constexpr int kSeasons = 4;
    static constexpr int kSnowSeason = 2;

    // Set on the scene object: a non-zero s forces season s - 1; after creation always 0 to 3.
    int season = 0;
    std::vector<engine::Ref<engine::GameObject>> seaonLands;  // one land per season
    engine::Ref<engine::Transform> customPoint;  // where boat customers arrive
    engine::Ref<engine::Transform> enterGate;
    engine::Ref<SmithHouse> smithHouse;
    engine::Ref<Airport> airport;
    engine::Ref<OrderOffice> orderOffice;
    engine::Ref<Submarine> submarine;
    engine::Ref<Pier> pier;
    engine::Ref<GemMerchant> gemMerchant;
    engine::Ref<BattleField> battleField;
    bool isNav = true;
    engine::Ref<engine::Canvas> worldCanvas;
    // The blueprint model shown flying to a machine site, set on the scene object.
    engine::Ref<engine::GameObject> blueprint;
    // The floating income text's template, set on the scene object.
    const engine::Prefab* txtPence = nullptr;
    // Set while a machine at the head of its line stands idle with nothing to work; the HUD's
    // event bar shows it.
    bool isMachineEmpty = false;
    // Where the island counter is read; the game's save store when unset.
    engine::SaveStore* store = nullptr;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    // Shows the terrain pieces of the counter's island and picks the season.
    void InitBuild();
    // A pooled floating income text showing earn at the world position.
    void ShowTxt(const engine::BigDecimal& earn, engine::Vector3 pos);
    // Raises or clears the idle-machine warning from every machine as it stands now.
    void CheckMachineEmpty();
    // Machines call this whenever they check for work; the warning is worked out once, late in
    // the frame, however many machines asked, since each answer scans every machine.
    void QueueMachineEmptyCheck() { machineCheckDue_ = true; }

    // The first machine of that kind and index, built or not.
    RefineMachine* GetRefineMachine(GainsType type, int index) const;
    Worker* GetWorker(WorkerType type) const;
    // Among the built machines making `type`, the one with the most products, the later one on
    // ties; null when none is built.
    RefineMachine* GetMostProduceRefineMachine(GainsType type) const;
    // How many raw tokens the built machines making `type` lack of a stack of twelve each.
    int GetAllMachineGaps(GainsType type) const;
    // The last machine the current island unlocks, by the chapter's new machines.
    RefineMachine* GetLastMechine() const;
    // Pence the player must hold to leave the island.
    engine::BigDecimal GetLeaveRequire() const;
    // The island's pence per minute: the mine office's gathering plus every built machine at its
    // full rate with every boost. Computed afresh on each call.
    engine::BigDecimal GetProgressProfit() const;
    // A walkable point 4 units from the avatar, in a random direction.
    engine::Vector3 GetPlayerAroundPos() const;
    // Stops all walking on the island for good.
    void CloseNav();

private:
    // Ten idle income texts in the pool, and one shown out of sight so the first real one is warm.
    void PrepareTexts();
    void FindStations();

    bool machineCheckDue_ = false;
};

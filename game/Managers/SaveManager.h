// The home scene's persistence. When enabled (after every other creation and enable step of the
// scene) it reads every group of the save store, in a fixed order, straight into the managers'
// fields and applies the seconds spent away to the running timers; from then on it saves every 60 s
// of game time (not while the tutorial runs), when the application pauses or quits and when asked.
// A bag it restored is written as loaded until the carrier has it back. Each save
// lands as one batch of the store, so an interrupted save leaves the previous save or the new one.
// It also carries out the two scene changes that rewrite the save: the next island and the wipe.
#pragma once

#include "Managers/AirportMeta.h"
#include "Managers/DropMeta.h"
#include "Managers/GuideMeta.h"
#include "Managers/MachineMeta.h"
#include "Managers/OfficeMeta.h"
#include "Managers/PayMeta.h"
#include "Managers/PierMeta.h"
#include "Managers/Singleton.h"
#include "Managers/SmithMeta.h"
#include "Managers/WorkerMeta.h"
#include "engine/core/Clock.h"

#include <vector>

namespace engine {
class SaveBatch;
class SaveStore;
}  // namespace engine

class SaveManager : public Singleton<SaveManager> {
public:
    // After every manager and island object of the scene has been created and enabled.
    static constexpr int executionOrder = 10000;
    static constexpr float kAutosaveSeconds = 60.f;
    static constexpr double kVipDays = 30;
    static constexpr int kPausedFrameRate = 15;
    static constexpr int kFrameRate = 30;
    static constexpr int kOffices = 4;
    static constexpr int kWorkers = 5;

    // The tutorial's state: a new game starts it at its first step.
    GuideMeta guide{true, 0};
    // The guide record as last saved or loaded.
    GuideMeta guideData;
    // The island's records as last loaded or saved: the machines in registry order, the offices
    // (0 the mine office, 1 the worker office) and the carriers (0 the avatar, 1-4 the robots).
    std::vector<MachineMeta> machineData;
    std::vector<OfficeMeta> officeDatas;
    std::vector<WorkerMeta> workerData;
    AirportMeta airportData;
    PierMeta pierMeta;
    DropMeta dropMeta;
    PayMeta payMeta;
    SmithMeta smithMeta;
    engine::DateTime saveTime;  // of the last save, as loaded
    float offlineSeconds = 0;
    bool loadable = true;
    // False when the island's stations could not be built: nothing is saved over the real island.
    bool islandBuilt = true;
    // The store saved to; the game's save store when unset.
    engine::SaveStore* store = nullptr;

    static bool IsGuideRunning();

    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;
    // A desktop run closed by its window keeps the last minute of play.
    void OnApplicationQuit() override;

    // False when the store did not take the save (the previous one stays whole) or nothing was
    // saved (the tutorial runs, the island was not built).
    bool SaveData();
    void UpCirculate();
    void Clear();

private:
    // From loading the bags until the carriers have them back (they refill a moment later); till
    // then a save writes the bags as loaded, not the empty ones the carriers still hold.
    bool bagsRestoring_ = false;

    engine::SaveStore& Store();
    void Load();
    void LoadHome(const engine::SaveStore& s);
    void LoadGuide(const engine::SaveStore& s);
    void LoadBuild(const engine::SaveStore& s);
    void LoadTask(const engine::SaveStore& s);
    void LoadGear(const engine::SaveStore& s);
    void LoadPartner(const engine::SaveStore& s);
    void LoadCustomer(const engine::SaveStore& s);
    void LoadSettle(const engine::SaveStore& s);
    void LoadDrop(const engine::SaveStore& s);
    void LoadWeapon(const engine::SaveStore& s);
    void LoadTech(const engine::SaveStore& s);
    void LoadBattle(const engine::SaveStore& s);

    void WriteAll(engine::SaveBatch& batch);
    void WriteHome(engine::SaveBatch& batch);
    void WriteBuild(engine::SaveBatch& batch);
    void WriteCustomer(engine::SaveBatch& batch);
    void WriteProgress(engine::SaveBatch& batch);
    void WriteGear(engine::SaveBatch& batch);
    void WriteRest(engine::SaveBatch& batch);
};

/*
 * Runs the home scene for a set number of frames, and turns a short new game into a built-up save.
 * The game is played and its engine destroyed first; then its records are read from the game's
 * store, raised in memory and put back in one batch. The persistent data folder must be set before
 * either step, because the store is reached without being given a path.
 */
#include "support/BuiltUpSave.h"

#include <string>

#include "Home/RefineMachine.h"
#include "Managers/SaveKeys.h"
#include "Managers/Storage.h"
#include "Scenes/GameScenes.h"
#include "Scenes/SceneNames.h"
#include "engine/core/Engine.h"
#include "engine/math/BigDecimal.h"

namespace bench {

namespace {

constexpr float kFrame = 1.f / 30.f;

}  // namespace

void OpenHome(engine::Engine& engine, int frames) {
    RegisterGameScenes(engine.scenes());
    engine.scenes().BuildNow(std::string(SceneNames::home));
    for (int i = 0; i < frames; ++i) engine.Frame(kFrame);
}

void WriteBuiltUpSave() {
    {
        // The inner scope ends the engine before the records are read, so no running scene can
        // save over the raised ones.
        engine::Engine engine;
        OpenHome(engine, 10);
    }
    engine::SaveStore& store = GameSaveStore();
    auto machines = SaveKeys::machine.Load(store);
    auto offices = SaveKeys::office.Load(store);
    AirportMeta airport = SaveKeys::airport.Load(store);
    SmithMeta smith = SaveKeys::smith.Load(store);
    if (!machines || !offices) return;  // nothing to build up: the benchmark then says so by its figures
    for (MachineMeta& m : *machines) {
        m.stage = BuildStage::Built;
        m.level = 40;
        m.speedLv = 40;
        m.step = 1;
        m.rawCount = RefineMachine::kStackMax;
        m.penceCollect.clear();
    }
    for (OfficeMeta& o : *offices) {
        o.stage = BuildStage::Built;
        o.speedLv = 40;
        o.cdLv = 40;
        o.penceCollect.clear();
    }
    airport.stage = BuildStage::Built;
    airport.penceCollect.clear();
    smith.stage = BuildStage::Built;
    smith.penceCollect.clear();
    // All five records go into one batch and are handed to the store by the single Commit below.
    engine::SaveBatch batch = store.Begin();
    SaveKeys::machine.Save(batch, machines);
    SaveKeys::office.Save(batch, offices);
    SaveKeys::airport.Save(batch, airport);
    SaveKeys::smith.Save(batch, smith);
    SaveKeys::pence.Save(batch, engine::BigDecimal::Parse("12345678901234567890123456789012345"));
    batch.Commit();
}

}  // namespace bench

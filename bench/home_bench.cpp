// A frame of the home island as the player finds it past the opening tutorial: the avatar
// walking, 26 slimes wandering and fleeing, the machines working their stacks, every station's
// widgets on the world canvas; once for a new game and once for a built-up island loaded from its save (every machine built at
// level 40, the offices, the airport and the smith house built, a 35-digit wallet).
// It counts the heap allocations of the timed frames (the benchmark program counts every operator
// new), and then, untimed, those of twenty game minutes apart from the frames that autosave (every
// 60 s of game time the whole save is encoded and written, which allocates by nature).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <functional>

#include "support/BuiltUpSave.h"
#include "support/HeapCount.h"
#include "support/SteadyFrames.h"
#include "Home/DollPlayerController.h"
#include "Home/IslandRoster.h"
#include "Home/RefineMachine.h"
#include "Managers/GuideMeta.h"
#include "Managers/HomeManager.h"
#include "Managers/SaveKeys.h"
#include "Managers/Storage.h"
#include "Scenes/GameScenes.h"
#include "Scenes/SceneNames.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace {

constexpr float kFrame = 1.f / 30.f;
// Fifteen minutes of play: the built-up machines work their full stacks out into goods and the
// robots and customers move them on; the goods' token pool grows for about twelve minutes.
constexpr int kPoolsGrownFrames = 27000;

// Twenty game minutes: the ads retry their loads every 64 s, slimes are caught now and then.
constexpr int kCountedFrames = 36000;

// `settleFrames` after `settle`, so lists, pools and caches reach their high-water marks.
void IslandFrames(benchmark::State& state, const char* name, const std::function<void()>& prepare,
                  const std::function<void()>& settle, int settleFrames) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(folder);
    engine::Application::set_persistentDataPath(folder);
    // Past the opening tutorial, which saves nothing while it runs.
    SaveKeys::guide.Save(GameSaveStore(), GuideMeta{false, GuideMeta::kOver});
    prepare();
    {
        engine::Engine engine;
        bench::OpenHome(engine, 60);
        settle();
        for (int i = 0; i < settleFrames; ++i) engine.Frame(kFrame);
        const long long before = bench::HeapAllocations();
        for (auto _ : state) engine.Frame(kFrame);
        state.counters["allocs/frame"] =
            benchmark::Counter(static_cast<double>(bench::HeapAllocations() - before), benchmark::Counter::kAvgIterations);

        // The allocations are counted once the pools have grown to what the island needs, however
        // soon the timed frames began.
        for (int i = settleFrames + static_cast<int>(state.iterations()); i < kPoolsGrownFrames; ++i) engine.Frame(kFrame);
        const bench::SteadyCount steady = bench::CountSteadyFrames(engine, folder, kCountedFrames);
        state.counters["allocs/unsaving frame"] = steady.PerQuietFrame();
        state.counters["allocs unsaving"] = static_cast<double>(steady.quietAllocations);
        state.counters["autosaves"] = steady.saves;
        state.counters["allocs/autosave"] = steady.saves ? static_cast<double>(steady.saveAllocations) / steady.saves : 0.;
        for (int frame : steady.allocatingFrames)
            std::fprintf(stderr, "%s: counted frame %d allocated without saving\n", name, frame);
    }
    std::filesystem::remove_all(folder);
}

void BM_HomeIslandFrame(benchmark::State& state) {
    IslandFrames(state, "isleforge_home_bench", [] {}, [] {
        // Machines at work with full input stacks, the avatar among the slimes.
        for (const auto& machine : IslandRoster::Current().refineMachines) {
            if (auto* refiner = dynamic_cast<RefineMachine*>(machine.get()); refiner && refiner->stage > 0)
                refiner->GenerateRaw(RefineMachine::kStackMax);
        }
        HomeManager::Instance()->player->transform()->set_position(engine::Vector3(-16, 0, 12));
    }, 90);
}
BENCHMARK(BM_HomeIslandFrame)->Unit(benchmark::kMicrosecond);

void BM_BuiltUpHomeIslandFrame(benchmark::State& state) {
    IslandFrames(state, "isleforge_builtup_bench", bench::WriteBuiltUpSave, [&state] {
        int built = 0;
        for (const auto& machine : IslandRoster::Current().refineMachines)
            if (auto* refiner = dynamic_cast<RefineMachine*>(machine.get()))
                built += refiner->stage == BuildStage::Built && refiner->level == 40;
        state.counters["machines at 40"] = built;
        HomeManager::Instance()->player->transform()->set_position(engine::Vector3(-16, 0, 12));
    }, kPoolsGrownFrames);
}
BENCHMARK(BM_BuiltUpHomeIslandFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

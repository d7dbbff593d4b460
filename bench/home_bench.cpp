// A frame of the home island as the player finds it: the avatar walking, 26 slimes wandering and
// fleeing, the machines working their stacks, every station's widgets on the world canvas.
// It counts the heap allocations of a steady frame (the benchmark program counts every operator new).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "support/HeapCount.h"
#include "Home/DollPlayerController.h"
#include "Home/IslandRoster.h"
#include "Home/RefineMachine.h"
#include "Managers/HomeManager.h"
#include "Scenes/GameScenes.h"
#include "Scenes/SceneNames.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace {

void BM_HomeIslandFrame(benchmark::State& state) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "isleforge_home_bench";
    std::filesystem::remove_all(folder);
    engine::Application::set_persistentDataPath(folder);
    {
        engine::Engine engine;
        RegisterGameScenes(engine.scenes());
        engine.scenes().BuildNow(std::string(SceneNames::home));
        for (int i = 0; i < 60; ++i) engine.Frame(1.f / 30.f);
        // Machines at work with full input stacks, the avatar among the slimes.
        for (const auto& machine : IslandRoster::Current().refineMachines) {
            if (auto* refiner = dynamic_cast<RefineMachine*>(machine.get()); refiner && refiner->stage > 0)
                refiner->GenerateRaw(RefineMachine::kStackMax);
        }
        DollPlayerController* avatar = HomeManager::Instance()->player.get();
        avatar->transform()->set_position(engine::Vector3(-16, 0, 12));
        // A few seconds more, so lists and caches reach their high-water marks.
        for (int i = 0; i < 90; ++i) engine.Frame(1.f / 30.f);
        const long long before = bench::HeapAllocations();
        for (auto _ : state) engine.Frame(1.f / 30.f);
        state.counters["allocs/frame"] =
            benchmark::Counter(static_cast<double>(bench::HeapAllocations() - before), benchmark::Counter::kAvgIterations);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_HomeIslandFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

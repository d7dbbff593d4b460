// What a new game costs from the process's engine to the first frame of the home island: the
// opening scene, the tables, the island built and its navigation mesh baked, frames of 1/30 s
// stepped as fast as the CPU allows (the opening waits a second of game time, which is frames,
// not sleep).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Scenes/GameScenes.h"
#include "Scenes/SceneNames.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"

namespace {

void BM_StartToFirstHomeFrame(benchmark::State& state) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "isleforge_start_bench";
    engine::Application::set_persistentDataPath(folder);
    std::filesystem::remove_all(folder);
    int frames = 0;
    for (auto _ : state) {
        auto engine = std::make_unique<engine::Engine>();
        RegisterGameScenes(engine->scenes());
        engine->scenes().BuildNow(std::string(SceneNames::openning));
        for (frames = 1; engine->scenes().activeScene().name() != SceneNames::home; ++frames)
            engine->Frame(1.f / 30.f);
        engine->Frame(1.f / 30.f);
        // The teardown is not part of the start; each run is a new game.
        state.PauseTiming();
        engine.reset();
        std::filesystem::remove_all(folder);
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_StartToFirstHomeFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

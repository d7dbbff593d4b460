// What the start costs from the process's engine to the first frame of the home island, for a new
// game and for a built-up save: the opening scene, the tables, the save read, the island built and
// its navigation mesh baked, frames of 1/30 s stepped as fast as the CPU allows (the opening waits
// a second of game time, which is frames, not sleep). The first start of an install bakes the
// island's navigation mesh; the starts after it read the bake the first one kept on disk.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "Scenes/GameScenes.h"
#include "Scenes/SceneNames.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/nav/NavBakeCache.h"
#include "support/BuiltUpSave.h"

namespace {

// The engine at its first home frame, and the frames it took.
std::unique_ptr<engine::Engine> StartOnce(int& frames) {
    auto engine = std::make_unique<engine::Engine>();
    RegisterGameScenes(engine->scenes());
    engine->scenes().BuildNow(std::string(SceneNames::openning));
    for (frames = 1; engine->scenes().activeScene().name() != SceneNames::home; ++frames) engine->Frame(1.f / 30.f);
    engine->Frame(1.f / 30.f);
    return engine;
}

// Each run starts from the save `prepare` leaves in the data folder (none for a new game), kept
// aside and put back between runs. With `keptBake`, the bake cache is in a folder of its own that
// one untimed start fills first; without, there is none and every start bakes.
void StartToFirstHomeFrame(benchmark::State& state, const char* name, const std::function<void()>& prepare,
                           bool keptBake) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / name;
    const fs::path kept = fs::temp_directory_path() / (std::string(name) + "_kept");
    const fs::path bakes = fs::temp_directory_path() / (std::string(name) + "_navbake");
    engine::Application::set_persistentDataPath(folder);
    fs::remove_all(folder);
    fs::remove_all(kept);
    fs::remove_all(bakes);
    prepare();
    if (fs::exists(folder)) fs::copy(folder, kept, fs::copy_options::recursive);
    const auto restore = [&] {
        fs::remove_all(folder);
        if (fs::exists(kept)) fs::copy(kept, folder, fs::copy_options::recursive);
    };
    restore();
    engine::NavBakeCache::SetFolder(keptBake ? bakes : fs::path());
    int frames = 0;
    if (keptBake) {
        StartOnce(frames).reset();
        restore();
    }
    for (auto _ : state) {
        auto engine = StartOnce(frames);
        // The teardown is not part of the start.
        state.PauseTiming();
        engine.reset();
        restore();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    engine::NavBakeCache::SetFolder({});
    fs::remove_all(folder);
    fs::remove_all(kept);
    fs::remove_all(bakes);
}

void BM_StartToFirstHomeFrame(benchmark::State& state) {
    StartToFirstHomeFrame(state, "isleforge_start_bench", [] {}, false);
}
BENCHMARK(BM_StartToFirstHomeFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_StartToFirstHomeFrameWithKeptBake(benchmark::State& state) {
    StartToFirstHomeFrame(state, "isleforge_start_kept_bench", [] {}, true);
}
BENCHMARK(BM_StartToFirstHomeFrameWithKeptBake)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_StartToFirstHomeFrameOfABuiltUpSave(benchmark::State& state) {
    StartToFirstHomeFrame(state, "isleforge_start_builtup_bench", bench::WriteBuiltUpSave, false);
}
BENCHMARK(BM_StartToFirstHomeFrameOfABuiltUpSave)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_StartToFirstHomeFrameOfABuiltUpSaveWithKeptBake(benchmark::State& state) {
    StartToFirstHomeFrame(state, "isleforge_start_builtup_kept_bench", bench::WriteBuiltUpSave, true);
}
BENCHMARK(BM_StartToFirstHomeFrameOfABuiltUpSaveWithKeptBake)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

}  // namespace

// What the start costs from the app's check of its data files to the first frame of the home
// island, for a new game and for a built-up save: the check (which builds the tables), the opening
// scene, the save read, the island built and its navigation mesh baked, frames of 1/30 s stepped
// as fast as the CPU allows (the opening waits a second of game time, which is frames, not sleep).
// The first start of an install parses the tables and bakes the island's navigation mesh, and
// keeps both on disk; the starts after it read what the first one kept.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "Data/RequiredAssets.h"
#include "Scenes/GameScenes.h"
#include "Scenes/SceneNames.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/json/CookedJson.h"
#include "engine/nav/NavBakeCache.h"
#include "engine/storage/DataFolderLayout.h"
#include "support/BuiltUpSave.h"
#include "support/ConfigTables.h"

namespace {

// The engine at its first home frame, and the frames it took.
std::unique_ptr<engine::Engine> StartOnce(int& frames) {
    if (!FindAssetProblems().empty()) throw std::runtime_error("the assets are incomplete");
    auto engine = std::make_unique<engine::Engine>();
    RegisterGameScenes(engine->scenes());
    engine->scenes().BuildNow(std::string(SceneNames::openning));
    for (frames = 1; engine->scenes().activeScene().name() != SceneNames::home; ++frames) engine->Frame(1.f / 30.f);
    engine->Frame(1.f / 30.f);
    return engine;
}

// Each run starts from the save `prepare` leaves in the data folder (none for a new game), kept
// aside and put back between runs, with no table built. With `kept`, the bake and the tables are
// kept in folders of their own that one untimed start fills first; without, they are kept in the
// data folder, as the app keeps them, which is emptied between runs.
void StartToFirstHomeFrame(benchmark::State& state, const char* name, const std::function<void()>& prepare,
                           bool kept) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / name;
    const fs::path aside = fs::temp_directory_path() / (std::string(name) + "_kept");
    const fs::path keptBakes = fs::temp_directory_path() / (std::string(name) + "_navbake");
    const fs::path keptTables = fs::temp_directory_path() / (std::string(name) + "_cooked");
    engine::Application::set_persistentDataPath(folder);
    for (const fs::path& path : {folder, aside, keptBakes, keptTables}) fs::remove_all(path);
    prepare();
    if (fs::exists(folder)) fs::copy(folder, aside, fs::copy_options::recursive);
    const auto restore = [&] {
        bench::AllTables::ForgetAll();
        fs::remove_all(folder);
        if (fs::exists(aside)) fs::copy(aside, folder, fs::copy_options::recursive);
    };
    restore();
    engine::NavBakeCache::SetFolder(kept ? keptBakes : folder / engine::data_folder::kNavBakeFolder);
    engine::CookedJson::SetFolder(kept ? keptTables : folder / engine::data_folder::kCookedFolder);
    int frames = 0;
    if (kept) {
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
    engine::CookedJson::SetFolder({});
    for (const fs::path& path : {folder, aside, keptBakes, keptTables}) fs::remove_all(path);
}

void BM_StartToFirstHomeFrame(benchmark::State& state) {
    StartToFirstHomeFrame(state, "isleforge_start_bench", [] {}, false);
}
BENCHMARK(BM_StartToFirstHomeFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_StartToFirstHomeFrameWithKeptBakeAndTables(benchmark::State& state) {
    StartToFirstHomeFrame(state, "isleforge_start_kept_bench", [] {}, true);
}
BENCHMARK(BM_StartToFirstHomeFrameWithKeptBakeAndTables)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_StartToFirstHomeFrameOfABuiltUpSave(benchmark::State& state) {
    StartToFirstHomeFrame(state, "isleforge_start_builtup_bench", bench::WriteBuiltUpSave, false);
}
BENCHMARK(BM_StartToFirstHomeFrameOfABuiltUpSave)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_StartToFirstHomeFrameOfABuiltUpSaveWithKeptBakeAndTables(benchmark::State& state) {
    StartToFirstHomeFrame(state, "isleforge_start_builtup_kept_bench", bench::WriteBuiltUpSave, true);
}
BENCHMARK(BM_StartToFirstHomeFrameOfABuiltUpSaveWithKeptBakeAndTables)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

}  // namespace

// What the start costs from the app's check of its data files to the first frame of the home
// island, for a new game and for a built-up save: the check (which builds the tables and reads the
// translations), the opening scene, the save read, the island built and its navigation mesh made,
// frames of 1/30 s stepped as fast as the CPU allows (the opening waits a second of game time,
// which is frames, not sleep). The first start of an install has what the build derived (the
// cooked tables and the island bakes beside the programs) and an empty data folder; without those,
// a start parses the tables and bakes the island, and keeps both in the data folder for the next.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "Data/RequiredAssets.h"
#include "Scenes/GameScenes.h"
#include "Scenes/SceneNames.h"
#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/json/CookedJson.h"
#include "engine/nav/NavBakeCache.h"
#include "engine/nav/NavMesh.h"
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

// Where a start finds its derived data.
enum class Derived {
    kFromTheBuild,      // what the build derived, and nothing in the data folder
    kKeptInDataFolder,  // nothing from the build; what an untimed start kept in the data folder
    kNone,              // nothing from the build, and an empty data folder: parsed and baked
};

// Each run starts from the save `prepare` leaves in the data folder (none for a new game), kept
// aside and put back between runs, with no table built. What a start keeps in the data folder is
// emptied with it between runs, except with kKeptInDataFolder, which keeps it in folders of its own.
void StartToFirstHomeFrame(benchmark::State& state, const char* name, const std::function<void()>& prepare,
                           Derived derived) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / name;
    const fs::path aside = fs::temp_directory_path() / (std::string(name) + "_kept");
    const fs::path keptBakes = fs::temp_directory_path() / (std::string(name) + "_navbake");
    const fs::path keptTables = fs::temp_directory_path() / (std::string(name) + "_cooked");
    const fs::path builtBakes = engine::Assets::DerivedFolder(engine::data_folder::kNavBakeFolder);
    const fs::path builtTables = engine::Assets::DerivedFolder(engine::data_folder::kCookedFolder);
    const bool fromBuild = derived == Derived::kFromTheBuild;
    if (fromBuild && !(fs::is_directory(builtBakes) && fs::is_directory(builtTables))) {
        state.SkipWithError("no derived data beside the benchmark: build the derived_data target");
        return;
    }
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
    const bool kept = derived == Derived::kKeptInDataFolder;
    engine::NavBakeCache::SetShippedFolder(fromBuild ? builtBakes : fs::path());
    engine::CookedJson::SetShippedFolder(fromBuild ? builtTables : fs::path());
    engine::NavBakeCache::SetFolder(kept ? keptBakes : folder / engine::data_folder::kNavBakeFolder);
    engine::CookedJson::SetFolder(kept ? keptTables : folder / engine::data_folder::kCookedFolder);
    int frames = 0;
    if (kept) {
        StartOnce(frames).reset();
        restore();
    }
    std::size_t baked = 0;
    for (auto _ : state) {
        auto engine = StartOnce(frames);
        // The teardown is not part of the start.
        state.PauseTiming();
        baked = engine::NavMesh::layoutsVoxelised();
        engine.reset();
        restore();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    // 1 when the start baked the island, 0 when it read a bake.
    state.counters["baked"] = static_cast<double>(baked);
    engine::NavBakeCache::SetShippedFolder({});
    engine::CookedJson::SetShippedFolder({});
    engine::NavBakeCache::SetFolder({});
    engine::CookedJson::SetFolder({});
    for (const fs::path& path : {folder, aside, keptBakes, keptTables}) fs::remove_all(path);
}

void BM_StartToFirstHomeFrame(benchmark::State& state) {
    StartToFirstHomeFrame(state, "isleforge_start_bench", [] {}, Derived::kFromTheBuild);
}
BENCHMARK(BM_StartToFirstHomeFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_StartToFirstHomeFrameWithKeptBakeAndTables(benchmark::State& state) {
    StartToFirstHomeFrame(state, "isleforge_start_kept_bench", [] {}, Derived::kKeptInDataFolder);
}
BENCHMARK(BM_StartToFirstHomeFrameWithKeptBakeAndTables)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_StartToFirstHomeFrameWithNothingDerived(benchmark::State& state) {
    StartToFirstHomeFrame(state, "isleforge_start_underived_bench", [] {}, Derived::kNone);
}
BENCHMARK(BM_StartToFirstHomeFrameWithNothingDerived)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_StartToFirstHomeFrameOfABuiltUpSave(benchmark::State& state) {
    StartToFirstHomeFrame(state, "isleforge_start_builtup_bench", bench::WriteBuiltUpSave, Derived::kFromTheBuild);
}
BENCHMARK(BM_StartToFirstHomeFrameOfABuiltUpSave)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_StartToFirstHomeFrameOfABuiltUpSaveWithKeptBakeAndTables(benchmark::State& state) {
    StartToFirstHomeFrame(state, "isleforge_start_builtup_kept_bench", bench::WriteBuiltUpSave,
                          Derived::kKeptInDataFolder);
}
BENCHMARK(BM_StartToFirstHomeFrameOfABuiltUpSaveWithKeptBakeAndTables)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

void BM_StartToFirstHomeFrameOfABuiltUpSaveWithNothingDerived(benchmark::State& state) {
    StartToFirstHomeFrame(state, "isleforge_start_builtup_underived_bench", bench::WriteBuiltUpSave, Derived::kNone);
}
BENCHMARK(BM_StartToFirstHomeFrameOfABuiltUpSaveWithNothingDerived)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

}  // namespace

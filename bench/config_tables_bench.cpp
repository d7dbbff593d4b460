// What the start pays for the configuration tables: all 27 read from the assets folder and built
// into rows, as the first lookups of a new process do: read from the rows the build cooked beside
// the programs, else parsed from their JSON and kept in the data folder for the starts after.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/assets/Assets.h"
#include "engine/json/CookedJson.h"
#include "engine/storage/DataFolderLayout.h"
#include "support/ConfigTables.h"

namespace {

void LoadAllConfigTables(benchmark::State& state) {
    int rows = 0;
    for (auto _ : state) {
        rows = bench::AllTables::LoadAll();
        // Freeing the rows is not part of the load.
        state.PauseTiming();
        bench::AllTables::ForgetAll();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
}

// Nothing kept: every load parses the JSON.
void BM_LoadAllConfigTables(benchmark::State& state) {
    engine::CookedJson::SetFolder({});
    LoadAllConfigTables(state);
}
BENCHMARK(BM_LoadAllConfigTables)->Unit(benchmark::kMillisecond);

// The rows an untimed load kept on disk: every load checks them against the JSON text and reads them.
void BM_LoadAllConfigTablesFromKeptRows(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / "isleforge_tables_bench_cooked";
    fs::remove_all(folder);
    engine::CookedJson::SetFolder(folder);
    bench::AllTables::LoadAll();
    bench::AllTables::ForgetAll();
    LoadAllConfigTables(state);
    engine::CookedJson::SetFolder({});
    fs::remove_all(folder);
}
BENCHMARK(BM_LoadAllConfigTablesFromKeptRows)->Unit(benchmark::kMillisecond);

// The rows the build cooked: every load checks them against the JSON text and reads them.
void BM_LoadAllConfigTablesFromTheBuild(benchmark::State& state) {
    const std::filesystem::path built = engine::Assets::DerivedFolder(engine::data_folder::kCookedFolder);
    if (!std::filesystem::is_directory(built)) {
        state.SkipWithError("no derived data beside the benchmark: build the derived_data target");
        return;
    }
    engine::CookedJson::SetFolder({});
    engine::CookedJson::SetShippedFolder(built);
    LoadAllConfigTables(state);
    engine::CookedJson::SetShippedFolder({});
}
BENCHMARK(BM_LoadAllConfigTablesFromTheBuild)->Unit(benchmark::kMillisecond);

}  // namespace

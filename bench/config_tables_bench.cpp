// What the start pays for the configuration tables: all 27 read from the assets folder and built
// into rows, as the first lookups of a new process do: parsed from their JSON on the first start
// of an install, read from the rows kept on disk by then on every start after it.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/json/CookedJson.h"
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

}  // namespace

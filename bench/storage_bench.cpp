// A whole save step of the save store, on the real file system with its syncs: a batch of 50
// small records committed, and the 50 records loaded back.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/storage/SaveStore.h"

namespace {

struct StationRecord {
    int id = 0;
    int level = 0;
    std::string pence;
    std::vector<bool> upgrades;
};

void to_json(nlohmann::ordered_json& json, const StationRecord& record) {
    json = {{"id", record.id},
            {"level", record.level},
            {"pence", record.pence},
            {"upgrades", record.upgrades}};
}

void from_json(const nlohmann::ordered_json& json, StationRecord& record) {
    json.at("id").get_to(record.id);
    json.at("level").get_to(record.level);
    json.at("pence").get_to(record.pence);
    json.at("upgrades").get_to(record.upgrades);
}

constexpr int kRecords = 50;

// Under the system's temporary folder, so the syncs cost what a disk makes them cost.
class BenchFolder {
public:
    BenchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "isleforge-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~BenchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (int i = 0; i < kRecords; ++i) keys.push_back("station" + std::to_string(i));
    return keys;
}

bool CommitRecords(engine::SaveStore& store, const std::vector<std::string>& keys, int round) {
    auto batch = store.Begin();
    for (int i = 0; i < kRecords; ++i) {
        batch.Save(keys[i], StationRecord{i, round, std::to_string(1500 + round), {true, false}});
    }
    return batch.Commit();
}

// Every record changes each round, so each commit writes and syncs all 50 files.
void BM_SaveStoreCommit50Records(benchmark::State& state) {
    BenchFolder folder;
    engine::SaveStore store(folder.path());
    const auto keys = Keys();
    int round = 0;
    for (auto _ : state) {
        if (!CommitRecords(store, keys, ++round)) state.SkipWithError("commit failed");
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_SaveStoreCommit50Records)->Unit(benchmark::kMillisecond);

void BM_SaveStoreLoad50Records(benchmark::State& state) {
    BenchFolder folder;
    engine::SaveStore store(folder.path());
    const auto keys = Keys();
    if (!CommitRecords(store, keys, 1)) state.SkipWithError("commit failed");
    for (auto _ : state) {
        for (const auto& key : keys) benchmark::DoNotOptimize(store.Load<StationRecord>(key));
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_SaveStoreLoad50Records)->Unit(benchmark::kMicrosecond);

}  // namespace

// Runs mutated stored input through the engine's readers: save folders through the save store,
// preference files through the preference store, data files through the JSON reader, the record
// reader, the translation table and the asset loader; or, as the target "game", mutated saves
// through the game's own loading (GameSaveFuzz.h). A crash or a sanitizer report ends the run;
// an iteration that takes longer than its watchdog is a hang; a value lost is a failure:
//   - every key file that still holds a value loads as that value and survives the next save step;
//   - every damaged file is found again, set aside, after that save step.
// Usage: isleforge_stored_input_fuzz ASSETS_DIR [ITERATIONS [SEED [store|game]]]. Iteration i runs from the seed
// SEED + i, so one failing iteration replays with ITERATIONS 1 and that seed.
#include <signal.h>
#include <sys/stat.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "GameSaveFuzz.h"
#include "Mutator.h"
#include "SaveFolderDamage.h"
#include "engine/assets/Assets.h"
#include "engine/core/Clock.h"
#include "engine/i18n/Localization.h"
#include "engine/json/Json.h"
#include "engine/math/BigDecimal.h"
#include "engine/storage/DataFolderLayout.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/SaveStore.h"

namespace {

namespace fs = std::filesystem;
using engine::Json;
using fuzz::Findings;
using fuzz::KeptAside;
using fuzz::ReadBytes;
using fuzz::TempFolder;
using fuzz::WriteBytes;

constexpr unsigned kWatchdogSeconds = 20;

// A record with a field of every kind the record reader takes.
struct FuzzPart {
    int level = 0;
    std::vector<double> rates;
};
ISLEFORGE_FIELDS(FuzzPart, level, rates)
ISLEFORGE_JSON(FuzzPart)

enum class FuzzKind : int { First = 0, Last = 7 };

struct FuzzRecord {
    int id = 0;
    std::int64_t count = 0;
    float speed = 0;
    double rate = 0;
    bool flag = false;
    FuzzKind kind = FuzzKind::First;
    std::string name;
    engine::DateTime time;
    engine::BigDecimal amount;
    std::vector<int> list;
    std::vector<FuzzPart> parts;
    std::map<std::string, int> table;
};
ISLEFORGE_FIELDS(FuzzRecord, id, count, speed, rate, flag, kind, name, time, amount, list, parts, table)
ISLEFORGE_JSON(FuzzRecord)

// Save keys of the forms a real save holds.
const std::map<std::string, std::string>& SeedSave() {
    static const std::map<std::string, std::string> save = {
        {"pence", R"("1500")"},
        {"level", "7"},
        {"honor", "12.5"},
        {"vip", "true"},
        {"fundPay", "[false,false,false]"},
        {"guide", R"({"isGuide":false,"step":10})"},
        {"saveTime", R"("2026-12-27T14:05:09.1234567+01:00")"},
        {"machine", R"([{"id":1,"level":3,"workDuration":2.5,"penceCollect":"120"},{"id":2,"level":1}])"},
        {"slimeField",
         R"({"slimes":[{"pos":[1.5,0,2],"health":55,"rawCount":3}],"gainTypes":[0,1,2],"counter":4})"},
    };
    return save;
}

struct KeyBefore {
    std::optional<Json> value;  // what it holds, or nothing when damaged
    fs::file_status kind;
    std::string bytes;
};

void FuzzSaveFolder(fuzz::Mutator& mutator, const std::vector<std::string>& corpus, Findings& findings) {
    TempFolder folder;
    const fs::path root = folder.path() / "data";
    std::set<std::string> keys;
    {
        engine::SaveStore store(root);
        auto batch = store.Begin();
        for (const auto& [key, text] : SeedSave()) {
            batch.Save(key, *engine::ParseJson(text));
            keys.insert(key);
        }
        findings.Expect(batch.Commit(), "the seed save did not commit");
    }
    const std::size_t mutations = 1 + mutator.Below(3);
    for (std::size_t i = 0; i < mutations; ++i) {
        auto key = std::next(SeedSave().begin(), static_cast<std::ptrdiff_t>(mutator.Below(SeedSave().size())));
        WriteBytes(root / "save" / key->first, mutator.Mutate(ReadBytes(root / "save" / key->first), corpus));
    }
    std::map<std::string, KeyBefore> before;
    for (const auto& key : keys) {
        const fs::path file = root / "save" / key;
        const std::string bytes = ReadBytes(file);
        before[key] = {engine::ParseJson(bytes), fs::symlink_status(file), bytes};
    }
    const fuzz::AppliedDamage damage = fuzz::DamageSaveFolder(mutator, root, folder.path() / "outside", keys);
    for (const auto& key : damage.damagedKeys) {
        const fs::path file = root / "save" / key;
        before[key] = {std::nullopt, fs::symlink_status(file), fs::is_regular_file(file) ? ReadBytes(file) : ""};
    }
    const std::string where = " (" + damage.name + ")";

    {
        engine::SaveStore store(root);
        auto batch = store.Begin();
        for (const auto& [key, was] : before) {
            const auto loaded = store.LoadJson(key);
            findings.Expect(loaded == was.value, "key " + key + " loaded other than it was stored" + where);
            // The game writes back what it loaded, its made value where nothing loaded.
            batch.Save(key, loaded.value_or(Json(0)));
        }
        findings.Expect(batch.Commit(), "the save step after opening did not commit" + where);
    }
    const engine::SaveStore reopened(root);
    for (const auto& [key, was] : before) {
        findings.Expect(reopened.LoadJson(key) == was.value.value_or(Json(0)),
                        "key " + key + " did not survive the save step" + where);
        if (!was.value) {
            findings.Expect(KeptAside(root, was.kind, was.bytes), "damaged key " + key + " was not kept aside" + where);
        }
    }
}

void FuzzPreferences(fuzz::Mutator& mutator, const std::vector<std::string>& corpus, Findings& findings) {
    TempFolder folder;
    const fs::path file = folder.path() / engine::data_folder::kPreferencesFile;
    const std::string bytes = mutator.Mutate(R"({"LANGUAGE_SELECTED":"English","volume":0.5,"launches":3})", corpus);
    WriteBytes(file, bytes);
    const auto parsed = engine::ParseJson(bytes);
    const bool valid = parsed && parsed->is_object();

    engine::PreferenceStore preferences(folder.path());
    preferences.SetInt("fuzzed", 1);
    findings.Expect(preferences.Save(), "preferences did not save");
    const auto written = engine::ParseJson(ReadBytes(file));
    findings.Expect(written && written->is_object(), "the saved preferences do not parse");
    if (valid && written) {
        for (const auto& [key, value] : parsed->items()) {
            findings.Expect(key == "fuzzed" || (written->contains(key) && (*written)[key] == value),
                            "preference " + key + " did not survive a save");
        }
    } else {
        findings.Expect(KeptAside(folder.path(), fs::file_status(fs::file_type::regular), bytes),
                        "damaged preferences were not kept aside");
    }
}

// The readers of data files take any document without a crash, and what parses writes back as
// itself.
void FuzzDataFile(fuzz::Mutator& mutator, const std::vector<std::string>& corpus, Findings& findings) {
    const std::string& seed = corpus[mutator.Below(corpus.size())];
    const std::string text = mutator.Mutate(seed, corpus);
    if (const auto json = engine::ParseJson(text)) {
        findings.Expect(engine::ParseJson(json->dump()) == json, "a parsed document does not read back as itself");
        FuzzRecord record;
        engine::ReadValue(*json, record);
        engine::ForEachMember(*json, [&record](const std::string&, const Json& member) {
            engine::ReadValue(member, record);
        });
        std::vector<FuzzRecord> rows;
        engine::ReadValue(*json, rows);
        // A stored level drives a power; no value may stall it.
        if (record.count != 0) engine::BigDecimal::Pow(1.15, static_cast<double>(record.count));
        if (record.rate != 0) engine::BigDecimal::Pow(3, record.rate);
    }
    engine::Localization::Parse(text);

    // The asset loader reads the file as it is, and never blocks on what is not a file.
    TempFolder folder;
    engine::Assets::SetRoot(folder.path());
    if (mutator.OneIn(10)) {
        ::mkfifo((folder.path() / "data.json").c_str(), 0644);
        findings.Expect(!engine::Assets::LoadText("data").has_value(), "a FIFO read as a data file");
    } else {
        WriteBytes(folder.path() / "data.json", text);
        findings.Expect(engine::Assets::LoadText("data") == text, "a data file read other than it is");
    }
    engine::Assets::SetRoot({});
}

// The data files as seeds; a large table comes as its rows, each a document of its own, so that a
// mutation costs about the same whatever file it starts from.
std::vector<std::string> Corpus(const fs::path& assets) {
    constexpr std::size_t kWholeFileBytes = 16 * 1024;
    std::vector<std::string> corpus;
    for (const auto& entry : fs::recursive_directory_iterator(assets)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::string text = ReadBytes(entry.path());
        const auto json = engine::ParseJson(text);
        if (text.size() <= kWholeFileBytes || !json || !json->is_structured()) {
            corpus.push_back(std::move(text));
            continue;
        }
        for (auto row = json->begin(); row != json->end(); ++row) {
            corpus.push_back(json->is_object() ? Json{{row.key(), row.value()}}.dump() : Json::array({*row}).dump());
        }
    }
    for (const auto& [key, text] : SeedSave()) corpus.push_back(text);
    return corpus;
}

// Written before each iteration, so the watchdog can name the hung one without formatting.
char hungMessage[128];

void OnWatchdog(int) {
    (void)!::write(2, hungMessage, std::strlen(hungMessage));
    ::_exit(3);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: isleforge_stored_input_fuzz ASSETS_DIR [ITERATIONS [SEED [store|game]]]" << std::endl;
        return 2;
    }
    const std::vector<std::string> corpus = Corpus(argv[1]);
    const std::uint64_t iterations = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 3000;
    const std::uint64_t seed = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 1;
    // Dates read and written in a fixed zone, so a replay is exact.
    engine::FakeClock clock(engine::DateTime(2026, 12, 27), engine::TimeSpan::FromHours(1));
    engine::Clock::SetCurrent(&clock);
    ::signal(SIGALRM, OnWatchdog);
    // The stores report every damaged file; the run's own findings are what count.
    std::ostringstream reports;
    auto* const standardError = std::cerr.rdbuf(reports.rdbuf());

    using Target = std::function<void(fuzz::Mutator&, const std::vector<std::string>&, Findings&)>;
    using Targets = std::vector<std::pair<const char*, Target>>;
    // The game's own loading builds a whole island an iteration, so it runs as a target of its own.
    const Targets targets = argc > 4 && std::string(argv[4]) == "game"
                                ? Targets{{"game save", fuzz::FuzzGameSave}}
                                : Targets{{"save folder", FuzzSaveFolder},
                                          {"preferences", FuzzPreferences},
                                          {"data file", FuzzDataFile}};
    int failures = 0;
    std::map<std::string, std::pair<int, std::chrono::duration<double>>> spent;
    for (std::uint64_t i = 0; i < iterations; ++i) {
        const std::uint64_t current = seed + i;
        fuzz::Mutator mutator(current);
        const auto& [name, run] = targets[current % targets.size()];
        std::snprintf(hungMessage, sizeof hungMessage, "isleforge_stored_input_fuzz: seed %llu (%s) hung\n",
                      static_cast<unsigned long long>(current), name);
        Findings findings;
        const auto start = std::chrono::steady_clock::now();
        ::alarm(kWatchdogSeconds);
        run(mutator, corpus, findings);
        ::alarm(0);
        auto& [count, time] = spent[name];
        ++count;
        time += std::chrono::steady_clock::now() - start;
        reports.str({});
        for (const auto& fault : findings.faults()) {
            ++failures;
            std::cout << "seed " << current << ", " << name << ": " << fault << std::endl;
        }
    }
    std::cerr.rdbuf(standardError);
    for (const auto& [name, use] : spent) {
        std::cout << name << ": " << use.first << " mutations in " << use.second.count() << " s" << std::endl;
    }
    std::cout << iterations << " mutations of stored input, " << failures << " failures" << std::endl;
    return failures == 0 ? 0 : 1;
}

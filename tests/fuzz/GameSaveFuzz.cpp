#include "GameSaveFuzz.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "SaveFolderDamage.h"
#include "Scenes/GameScenes.h"
#include "Scenes/SceneNames.h"
#include "engine/core/Clock.h"
#include "engine/json/Json.h"
#include "support/ReturningPlayer.h"
#include "support/World.h"

namespace fuzz {
namespace {

// Keys whose values run on by themselves between two saves (timers, the time of the save, what the
// island's workers move, the stage statuses a load settles against the island's map).
const std::set<std::string> kRunningKeys = {"saveTime", "timeMerchant", "slimeField", "customer", "airport",
                                            "drop",     "tech",         "settle",     "orderEvent", "wareHouse",
                                            "workers",  "machine",      "task",       "empire",     "battle"};

// Game seconds of play before the save is taken.
constexpr float kPlayedSeconds = 180;

// The data folder of a game played headless from its first scene, and what each key file holds.
struct PlayedSave {
    TempFolder folder;
    std::map<std::string, std::string> keys;
};

const PlayedSave& Played() {
    static const PlayedSave played = [] {
        PlayedSave save;
        test::World world;
        test::SavePastTheTutorial();  // a new game saves nothing while its tutorial runs
        RegisterGameScenes(world.engine().scenes());
        world.engine().scenes().BuildNow(kFirstSceneName);
        world.Step(kPlayedSeconds);
        fs::copy(world.dataDir(), save.folder.path(), fs::copy_options::recursive | fs::copy_options::copy_symlinks);
        for (const auto& entry : fs::directory_iterator(save.folder.path() / "save")) {
            save.keys[entry.path().filename().string()] = ReadBytes(entry.path());
        }
        save.keys.erase(std::string(engine::data_folder::kCompleteMark));
        return save;
    }();
    return played;
}

// Whether `now` still holds every value of `before`: the same numbers and texts, every member
// and every entry, where it may have gained what `before` lacked (a member an older save did not
// have, the entries a fixed-length list is padded with). Null holds no value.
bool Holds(const engine::Json& now, const engine::Json& before) {
    if (before.is_null()) return true;
    if (before.is_object()) {
        return now.is_object() && std::all_of(before.items().begin(), before.items().end(), [&](const auto& member) {
                   const auto found = now.find(member.key());
                   return found != now.end() && Holds(*found, member.value());
               });
    }
    if (before.is_array()) {
        if (!now.is_array() || now.size() < before.size()) return false;
        for (std::size_t i = 0; i < before.size(); ++i) {
            if (!Holds(now[i], before[i])) return false;
        }
        return true;
    }
    if (before.is_number()) return now.is_number() && now.get<double>() == before.get<double>();
    return now == before;
}

}  // namespace

void FuzzGameSave(Mutator& mutator, const std::vector<std::string>& corpus, Findings& findings) {
    const PlayedSave& played = Played();
    // The world replaces the clock and clears it when it goes.
    engine::Clock* const clock = &engine::Clock::Current();
    {
        test::World world;
        const fs::path root = world.dataDir();
        fs::copy(played.folder.path(), root, fs::copy_options::recursive | fs::copy_options::copy_symlinks);

        // Each mutated key's file as it was before the game opened it: its kind and bytes, and
        // whether it is still a file of text (not a FIFO, a folder or a huge file).
        struct Mutated {
            fs::file_status kind;
            std::string bytes;
            bool text = true;
        };
        std::map<std::string, Mutated> mutated;
        const fs::path generation = root / fs::read_symlink(root / "save");
        std::string where;
        const std::size_t mutations = 1 + mutator.Below(2);
        for (std::size_t i = 0; i < mutations; ++i) {
            const auto key = std::next(played.keys.begin(), static_cast<std::ptrdiff_t>(mutator.Below(played.keys.size())));
            const fs::path file = generation / key->first;
            std::string bytes = mutator.Mutate(ReadBytes(file), corpus);
            // A new file, never written through a link another generation shares.
            fs::remove(file);
            WriteBytes(file, bytes);
            mutated[key->first] = {fs::file_status(fs::file_type::regular), std::move(bytes)};
            where += " " + key->first;
        }
        if (mutator.OneIn(5)) {
            std::set<std::string> keys;
            for (const auto& [key, bytes] : played.keys) keys.insert(key);
            const fs::path outside = root.parent_path() / (root.filename().string() + "-outside");
            const AppliedDamage damage = DamageSaveFolder(mutator, root, outside, keys);
            for (const auto& key : damage.damagedKeys) {
                const fs::path file = generation / key;
                const auto kind = fs::symlink_status(file);
                mutated[key] = {kind, fs::is_regular_file(kind) ? ReadBytes(file) : "", false};
            }
            where += " (" + damage.name + ")";
        }

        RegisterGameScenes(world.engine().scenes());
        world.engine().scenes().BuildNow(SceneNames::home);
        world.StepFrames(1);  // its first autosave runs at once

        const fs::path live = root / "save";
        for (const auto& [key, text] : played.keys) {
            const auto found = mutated.find(key);
            if (found == mutated.end()) {
                findings.Expect(kRunningKeys.contains(key) || ReadBytes(live / key) == text,
                                "key " + key + " changed though its file was not mutated; mutated:" + where);
                continue;
            }
            const std::string now = ReadBytes(live / key);
            const Mutated& before = found->second;
            const auto parsed = before.text ? engine::ParseJson(before.bytes) : std::nullopt;
            const auto written = engine::ParseJson(now);
            const bool stillLive = before.text && (now == before.bytes || (parsed && written && Holds(*written, *parsed)));
            // A running key that loaded runs on; one whose file did not parse the store set aside.
            const bool ranOn = kRunningKeys.contains(key) && parsed;
            findings.Expect(stillLive || ranOn || KeptAside(root, before.kind, before.bytes),
                            "mutated key " + key + " is neither live nor kept aside; mutated:" + where);
        }
        findings.Expect(fs::is_symlink(live), "no save step ran; mutated:" + where);
    }
    engine::Clock::SetCurrent(clock);
}

}  // namespace fuzz

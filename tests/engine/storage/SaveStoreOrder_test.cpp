// The order of the stores' writes, syncs and renames, read from the journal of the file system:
// a dropped or misplaced sync leaves every file in place while the process runs, so only the order
// shows it. The rules are those of a power loss: a rename may land before the data or the entries
// it names, and a change is durable only once its folder is synced.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/storage/PreferenceStore.h"
#include "engine/storage/SaveStore.h"
#include "support/StorageTestSupport.h"

namespace {

using engine::PreferenceStore;
using engine::SaveStore;
using storage_test::FaultyFileSystem;
using storage_test::TempFolder;
using Operation = FaultyFileSystem::Operation;
using Kind = Operation::Kind;
using Path = std::filesystem::path;
using Journal = std::vector<Operation>;

bool Inside(const Path& path, const Path& folder) {
    return path.parent_path() == folder || (path.has_parent_path() && path.parent_path() != path &&
                                            Inside(path.parent_path(), folder));
}

// What would be missing after a power loss at the worst moment of `journal`, a step that reported
// success. `live` is the generation the save link named before the step.
std::vector<std::string> DurabilityFaults(const Journal& journal, const Path& root, Path live) {
    std::vector<std::string> faults;
    std::set<Path> unsyncedData;     // files written since their last sync
    std::set<Path> unsyncedEntries;  // names made since their folder's last sync
    std::set<Path> unsyncedChanges;  // folders whose renames or removals are not yet durable
    for (const Operation& op : journal) {
        const Path path = op.path.lexically_normal();
        const Path folder = path.parent_path();
        const auto entriesOf = [&](const Path& target) {
            for (const Path& entry : unsyncedEntries) {
                if (entry == target || Inside(entry, target)) return true;
            }
            for (const Path& file : unsyncedData) {
                if (Inside(file, target)) return true;
            }
            return false;
        };
        switch (op.kind) {
        case Kind::Write:
            unsyncedEntries.insert(path);
            // An empty file has no data to lose once its entry is synced.
            if (op.bytes > 0) unsyncedData.insert(path);
            break;
        case Kind::SyncFile:
            unsyncedData.erase(path);
            break;
        case Kind::SyncFolder:
            std::erase_if(unsyncedEntries, [&](const Path& entry) { return entry.parent_path() == path; });
            unsyncedChanges.erase(path);
            break;
        case Kind::MakeFolders:
        case Kind::HardLink:
        case Kind::SymLink:
            unsyncedEntries.insert(path);
            break;
        case Kind::Rename: {
            const Path from = op.other.lexically_normal();
            if (unsyncedData.contains(from)) faults.push_back("renamed before its data was synced: " + from.string());
            // The link switch: what it points at must be whole on disk first.
            const auto made = std::find_if(journal.begin(), journal.end(), [&](const Operation& other) {
                return other.kind == Kind::SymLink && other.path.lexically_normal() == from;
            });
            if (made != journal.end()) {
                const Path target = (from.parent_path() / made->other).lexically_normal();
                if (entriesOf(target)) faults.push_back("link switched before " + target.string() + " was synced");
                if (path.filename() == "save") live = target;
            }
            unsyncedData.erase(from);
            unsyncedEntries.erase(from);
            unsyncedChanges.insert(folder);
            break;
        }
        case Kind::Remove:
            if (folder == live) unsyncedChanges.insert(folder);
            // An old generation may go only once the switch away from it is durable.
            if (Inside(path, root) && folder != live && folder != root && unsyncedChanges.contains(root)) {
                faults.push_back("removed before the switch was synced: " + path.string());
            }
            break;
        }
    }
    for (const Path& folder : unsyncedChanges) {
        if (folder == live || folder == root) faults.push_back("never synced: " + folder.string());
    }
    return faults;
}

struct Step {
    const char* name;
    std::function<bool(const Path& root, FaultyFileSystem& fs)> run;
};

std::vector<Step> Steps() {
    return {
        {"batch",
         [](const Path& root, FaultyFileSystem& fs) {
             SaveStore store(root, fs);
             fs.ClearJournal();
             auto batch = store.Begin();
             batch.Save("kept", 1);
             batch.Save("changed", 3);
             batch.Save("added", 4);
             batch.Delete("gone");
             return batch.Commit();
         }},
        {"clear",
         [](const Path& root, FaultyFileSystem& fs) {
             SaveStore store(root, fs);
             fs.ClearJournal();
             return store.Clear();
         }},
        {"single save",
         [](const Path& root, FaultyFileSystem& fs) {
             SaveStore store(root, fs);
             fs.ClearJournal();
             return store.Save("changed", 5);
         }},
        {"single delete",
         [](const Path& root, FaultyFileSystem& fs) {
             SaveStore store(root, fs);
             fs.ClearJournal();
             return store.Delete("gone");
         }},
        {"preferences",
         [](const Path& root, FaultyFileSystem& fs) {
             PreferenceStore preferences(root, fs);
             fs.ClearJournal();
             preferences.SetInt("language", 2);
             return preferences.Save();
         }},
    };
}

// Runs a step on a prepared save and returns its journal and the generation live before it.
Journal RunStep(const Step& step, const Path& root, Path& live) {
    {
        SaveStore store(root);
        auto batch = store.Begin();
        batch.Save("kept", 1);
        batch.Save("changed", 2);
        batch.Save("gone", 3);
        EXPECT_TRUE(batch.Commit());
        PreferenceStore preferences(root);
        preferences.SetInt("language", 1);
        EXPECT_TRUE(preferences.Save());
    }
    live = (root / std::filesystem::read_symlink(root / "save")).lexically_normal();
    FaultyFileSystem fs;
    EXPECT_TRUE(step.run(root, fs));
    return fs.journal();
}

TEST(SaveStoreOrderTest, EveryStepSyncsWhatItRenamesIntoPlaceAndWhatItPromises) {
    for (const Step& step : Steps()) {
        SCOPED_TRACE(step.name);
        TempFolder folder;
        Path live;
        const Journal journal = RunStep(step, folder.path(), live);
        EXPECT_EQ(DurabilityFaults(journal, folder.path(), live), std::vector<std::string>{});
    }
}

// Each sync of each step is needed: without it, some rename or promise is not durable.
TEST(SaveStoreOrderTest, DroppingAnyOneSyncBreaksTheOrder) {
    for (const Step& step : Steps()) {
        SCOPED_TRACE(step.name);
        TempFolder folder;
        Path live;
        const Journal journal = RunStep(step, folder.path(), live);
        int syncs = 0;
        for (std::size_t i = 0; i < journal.size(); ++i) {
            if (journal[i].kind != Kind::SyncFile && journal[i].kind != Kind::SyncFolder) continue;
            ++syncs;
            Journal dropped = journal;
            dropped.erase(dropped.begin() + static_cast<std::ptrdiff_t>(i));
            EXPECT_FALSE(DurabilityFaults(dropped, folder.path(), live).empty())
                << "sync of " << journal[i].path << " (operation " << i << ") could go unnoticed";
        }
        EXPECT_GE(syncs, 1);
    }
}

// Moving a sync later than the rename it guards is caught as well as dropping it.
TEST(SaveStoreOrderTest, ASyncAfterTheRenameItGuardsIsCaught) {
    TempFolder folder;
    Path live;
    Journal journal = RunStep(Steps()[0], folder.path(), live);
    const auto link = std::find_if(journal.begin(), journal.end(), [](const Operation& op) {
        return op.kind == Kind::Rename && op.path.filename() == "save";
    });
    ASSERT_NE(link, journal.end());
    const auto generationSync = std::find_if(journal.begin(), link, [](const Operation& op) {
        return op.kind == Kind::SyncFolder && op.path.filename().string().starts_with(".store-gen.");
    });
    ASSERT_NE(generationSync, link);
    const Operation moved = *generationSync;
    journal.erase(generationSync);
    journal.push_back(moved);
    EXPECT_FALSE(DurabilityFaults(journal, folder.path(), live).empty());
}

}  // namespace

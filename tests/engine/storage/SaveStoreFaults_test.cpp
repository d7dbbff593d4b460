// A save step cut short anywhere must leave the whole previous save or the whole new one: first
// with every single write, sync and rename failing in turn, then with the process killed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/storage/DataFolderLayout.h"
#include "engine/storage/SaveStore.h"
#include "support/StorageTestSupport.h"

namespace {

using engine::SaveStore;
using nlohmann::ordered_json;
using storage_test::FaultyFileSystem;
using storage_test::TempFolder;
using Fault = FaultyFileSystem::Fault;
using Snapshot = std::map<std::string, std::optional<ordered_json>>;

// A multiple of ten, so the `i % 10` rules in NextSnapshot split evenly: 5 keys are deleted, 5
// keep their old value and 40 change.
constexpr int kKeys = 50;

std::string KeyName(int i) { return "k" + std::to_string(i); }

std::vector<std::string> AllKeys() {
    std::vector<std::string> keys;
    for (int i = 0; i < kKeys; ++i) keys.push_back(KeyName(i));
    for (const char* added : {"added0", "added1", "added2"}) keys.push_back(added);
    return keys;
}

// Asks for the same 53 names whatever is on disk, so a missing key shows up as an explicit nullopt
// and two snapshots can be compared with ==.
Snapshot Read(const SaveStore& store) {
    Snapshot snapshot;
    for (const auto& key : AllKeys()) snapshot[key] = store.LoadJson(key);
    return snapshot;
}

// The added names start as nullopt because a map lacking them would never equal what Read returns.
Snapshot OldSnapshot() {
    Snapshot snapshot;
    for (const auto& key : AllKeys()) snapshot[key] = std::nullopt;
    for (int i = 0; i < kKeys; ++i) snapshot[KeyName(i)] = ordered_json{{"gen", 1}, {"i", i}};
    return snapshot;
}

// A nullopt becomes a Delete, even for a key that was never saved, so the commit also has to
// accept deletions that find nothing.
void WriteSnapshot(SaveStore& store, const Snapshot& snapshot) {
    auto batch = store.Begin();
    for (const auto& [key, value] : snapshot) value ? batch.Save(key, *value) : batch.Delete(key);
    ASSERT_TRUE(batch.Commit());
}

// A whole save step: most keys change, some are rewritten unchanged, some deleted, some added.
Snapshot NextSnapshot() {
    Snapshot snapshot = OldSnapshot();
    for (int i = 0; i < kKeys; ++i) {
        // k3, k13, k23 and so on are deleted. k7, k17 and so on fall through both branches and
        // keep generation 1, so the batch saves a value equal to the stored one.
        if (i % 10 == 3) {
            snapshot[KeyName(i)] = std::nullopt;
        } else if (i % 10 != 7) {
            snapshot[KeyName(i)] = ordered_json{{"gen", 2}, {"i", i}, {"name", "slime field"}};
        }
    }
    for (const char* added : {"added0", "added1", "added2"}) snapshot[added] = ordered_json{1, 2};
    return snapshot;
}

Snapshot Cleared() {
    Snapshot snapshot;
    for (const auto& key : AllKeys()) snapshot[key] = std::nullopt;
    return snapshot;
}

// Must stay equal to what the "single save" step writes, since it is that step's expected result.
Snapshot WithOneKeyChanged() {
    Snapshot snapshot = OldSnapshot();
    snapshot["k5"] = ordered_json{"changed"};
    return snapshot;
}

// `run` returns what the store reported, and `after` is the whole save expected when that report
// is success.
struct Step {
    const char* name;
    std::function<bool(SaveStore&)> run;
    Snapshot after;
    // A single file change cannot be undone once renamed into place, so if only its last sync
    // fails it may report failure yet show the new value.
    bool failureMeansOld;
};

std::vector<Step> Steps() {
    return {
        {"batch", [](SaveStore& store) {
             auto batch = store.Begin();
             for (const auto& [key, value] : NextSnapshot()) {
                 value ? batch.Save(key, *value) : batch.Delete(key);
             }
             return batch.Commit();
         },
         NextSnapshot(), true},
        {"clear", [](SaveStore& store) { return store.Clear(); }, Cleared(), true},
        {"single save", [](SaveStore& store) { return store.Save("k5", ordered_json{"changed"}); },
         WithOneKeyChanged(), false},
    };
}

// After opening, the data folder holds the save link and its generation, and the generation
// nothing but key files and the mark that it was built whole.
void ExpectNoLeftovers(const std::filesystem::path& root) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(root)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory order is unspecified. After sorting, the generation's leading dot puts it ahead of
    // "save", which the indexes below rely on.
    std::sort(names.begin(), names.end());
    ASSERT_EQ(names.size(), 2u) << testing::PrintToString(names);
    EXPECT_TRUE(names[0].starts_with(engine::data_folder::kGenerationPrefix));
    EXPECT_EQ(names[1], "save");
    bool marked = false;
    for (const auto& entry : std::filesystem::directory_iterator(root / "save")) {
        const std::string name = entry.path().filename().string();
        if (name == engine::data_folder::kCompleteMark) {
            marked = true;
            continue;
        }
        EXPECT_TRUE(SaveStore::IsPlainKey(name)) << entry.path();
    }
    EXPECT_TRUE(marked);
}

// Runs each step again and again, failing its first operation of one kind, then its second, and so
// on, until a run finishes before the fault is reached. A step with 4 syncs fails at n = 1 to 4
// and completes at n = 5.
TEST(SaveStoreFaultTest, EveryFailedWriteSyncOrRenameLeavesTheOldSaveOrTheNewOneWhole) {
    const Snapshot old = OldSnapshot();
    TempFolder seeded;
    {
        SaveStore seeding(seeded.path());
        WriteSnapshot(seeding, old);
    }
    for (const Step& step : Steps()) {
        for (const Fault fault : {Fault::Write, Fault::Sync, Fault::Rename}) {
            bool reachedTheEnd = false;
            for (int n = 1; n < 1000 && !reachedTheEnd; ++n) {
                SCOPED_TRACE(std::string(step.name) + ", fault kind " +
                             std::to_string(static_cast<int>(fault)) + ", operation " +
                             std::to_string(n));
                TempFolder folder;
                // Without copy_symlinks the save link would be copied as a plain folder, and the
                // store would open a different layout from the one it made.
                std::filesystem::copy(seeded.path(), folder.path(),
                                      std::filesystem::copy_options::recursive |
                                          std::filesystem::copy_options::copy_symlinks);
                FaultyFileSystem fs;
                SaveStore store(folder.path(), fs);
                // Armed after the store has opened, so the opening itself meets no fault.
                fs.FailNth(fault, n);
                testing::internal::CaptureStderr();
                const bool committed = step.run(store);
                const std::string reports = testing::internal::GetCapturedStderr();
                // A fault that did not fire means the step made fewer than n operations of this
                // kind, so this run was an undisturbed one.
                reachedTheEnd = !fs.fired();

                // The store that met the fault must agree with a fresh one reading the disk;
                // otherwise the running program would show values that a restart loses.
                const Snapshot seenByThisProcess = Read(store);
                const Snapshot seenAfterRestart = Read(SaveStore(folder.path()));
                EXPECT_EQ(seenByThisProcess, seenAfterRestart);
                if (committed) {
                    EXPECT_EQ(seenAfterRestart, step.after);
                } else if (step.failureMeansOld) {
                    EXPECT_EQ(seenAfterRestart, old);
                } else {
                    EXPECT_TRUE(seenAfterRestart == old || seenAfterRestart == step.after);
                }
                // Success may be reported only when no fault fired, and stderr must be silent in
                // exactly those runs. A swallowed failure breaks the first check, an unreported
                // one the second.
                EXPECT_EQ(committed, reachedTheEnd);
                EXPECT_EQ(reports.empty(), reachedTheEnd) << reports;
                ExpectNoLeftovers(folder.path());
                if (HasFailure()) return;
            }
            EXPECT_TRUE(reachedTheEnd) << step.name << " never ran past its faults";
        }
    }
}

// The child commits generation after generation into every key, telling the parent through a
// pipe: +g before committing g, -g once it is committed.
[[noreturn]] void CommitGenerationsUntilKilled(const std::filesystem::path& root, int report) {
    SaveStore store(root);
    // Bounds the child's life if the parent never kills it. It then leaves through _exit, which
    // skips the test framework's cleanup in the forked copy, and the parent sees a normal exit
    // instead of a signal.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Goes on from the generation on disk. In the first round the key is missing and loads as 0,
    // so numbering starts at 1 and the sign of a report is never ambiguous.
    for (std::int32_t gen = store.Load<std::int32_t>(KeyName(0)) + 1;
         std::chrono::steady_clock::now() < deadline; ++gen) {
        // Four bytes fit well within the size a pipe writes atomically, so the parent never sees
        // half a report.
        if (::write(report, &gen, sizeof gen) != sizeof gen) break;
        auto batch = store.Begin();
        for (int i = 0; i < kKeys; ++i) batch.Save(KeyName(i), gen);
        if (!batch.Commit()) break;
        const std::int32_t done = -gen;
        if (::write(report, &done, sizeof done) != sizeof done) break;
    }
    ::_exit(1);
}

// Each round forks a child on the same folder, kills it at a different delay after its first
// commit, then checks that all keys hold one generation.
TEST(SaveStoreCrashTest, KilledMidSaveLeavesOneWholeGeneration) {
    TempFolder folder;
    std::int32_t lastCommitted = 0;
    for (const int delayMicros : {0, 700, 2300, 5100, 11000, 23000}) {
        SCOPED_TRACE("killed after " + std::to_string(delayMicros) + " µs");
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            CommitGenerationsUntilKilled(folder.path(), pipeEnds[1]);
        }
        ::close(pipeEnds[1]);

        std::int32_t started = 0;
        const std::int32_t committedBefore = lastCommitted;
        // Returns false at end of file, which comes once the child is dead and the pipe is
        // drained. That needs the parent's own write end closed; with it open, the read would
        // block forever.
        const auto readReport = [&] {
            std::int32_t message = 0;
            if (::read(pipeEnds[0], &message, sizeof message) != sizeof message) return false;
            if (message > 0) {
                started = message;
            } else {
                lastCommitted = -message;
            }
            return true;
        };
        // Kill only once this child has committed, so that every round moves the save on.
        while (lastCommitted == committedBefore && readReport()) {
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own";
        // Reports sent between the last read and the kill are still in the pipe, and the bounds
        // checked below need them.
        while (readReport()) {
        }
        ::close(pipeEnds[0]);
        ASSERT_GT(lastCommitted, committedBefore);

        const SaveStore store(folder.path());
        const auto gen = store.Load<std::int32_t>(KeyName(0));
        for (int i = 0; i < kKeys; ++i) EXPECT_EQ(store.Load<std::int32_t>(KeyName(i)), gen) << i;
        // With +8 read but no -8, the child died inside or just after commit 8, so the disk may
        // hold 7 or 8. After -8 and +9 it may hold 8 or 9.
        EXPECT_TRUE(gen == lastCommitted || gen == started)
            << "generation " << gen << ", last committed " << lastCommitted << ", last started "
            << started;
        ExpectNoLeftovers(folder.path());
        // The disk may be one generation ahead of the last report, so the next round measures
        // progress from what was found.
        lastCommitted = gen;
    }
}

}  // namespace

/*
 * Checks what a caller of the save store sees on disk and after a restart: values written through
 * single saves or batches, then read back raw or through a second store on the same folder. The
 * fixtures give each test a temporary folder, and stderr is captured wherever the store is
 * expected to report something. The later tests damage a finished save by hand, then open it, read
 * it and save again, because opening is where leftovers are cleared and foreign layouts are taken
 * over. A store under test should be opened after the damage when the test is about opening, and
 * before it when the test is about reading.
 */
#include "engine/storage/SaveStore.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/storage/DataFolderLayout.h"
#include "support/StorageTestSupport.h"

namespace {

using engine::SaveStore;
using nlohmann::ordered_json;
using storage_test::CountOf;
using storage_test::ReadText;
using storage_test::TempFolder;
using storage_test::WriteText;

// The defaulted == compares every member, so a round trip that loses one of them fails the test.
struct Slot {
    std::string name;
    int level = 0;
    std::vector<double> rates;
    bool operator==(const Slot&) const = default;
};

// Covers nesting: a vector of a user type, whose own conversions must be found, and a map that
// becomes a JSON object.
struct Island {
    int id = 0;
    bool unlocked = false;
    std::vector<Slot> slots;
    std::map<std::string, int> stock;
    bool operator==(const Island&) const = default;
};

void to_json(ordered_json& json, const Slot& slot) {
    json = {{"name", slot.name}, {"level", slot.level}, {"rates", slot.rates}};
}
// `at` throws when a member is missing, and get_to throws on a wrong type. Load is expected to
// turn either into a default value.
void from_json(const ordered_json& json, Slot& slot) {
    json.at("name").get_to(slot.name);
    json.at("level").get_to(slot.level);
    json.at("rates").get_to(slot.rates);
}
void to_json(ordered_json& json, const Island& island) {
    json = {{"id", island.id},
            {"unlocked", island.unlocked},
            {"slots", island.slots},
            {"stock", island.stock}};
}
// Members are filled in order, so a throw can leave the object half read: with only "id" present,
// `id` is already set when "unlocked" throws. Load must not hand out that partial object.
void from_json(const ordered_json& json, Island& island) {
    json.at("id").get_to(island.id);
    json.at("unlocked").get_to(island.unlocked);
    json.at("slots").get_to(island.slots);
    json.at("stock").get_to(island.stock);
}

// The entries of a folder, the store's completion mark of a generation aside.
std::vector<std::string> Entries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name != engine::data_folder::kCompleteMark) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Refuses every value with an error of its own, as a big decimal refuses bad text.
struct Picky {
    int value = 0;
    friend bool operator==(const Picky&, const Picky&) = default;
};
// The exception is not one of the JSON library's own, so a Load that caught only those would let
// it escape.
void from_json(const ordered_json&, Picky&) { throw std::invalid_argument("not a number"); }

// `store` is built from `folder`, so the declaration order of the two members matters.
class SaveStoreTest : public ::testing::Test {
protected:
    std::filesystem::path KeyFile(const std::string& key) const { return store.folder() / key; }
    // A second store on the same folder reads what is on disk, not what the first remembers.
    SaveStore Reopened() const { return SaveStore(folder.path()); }

    TempFolder folder;
    SaveStore store{folder.path()};
};

// Values are written by one store and read by another, so nothing can pass merely because it is
// still in memory.
TEST_F(SaveStoreTest, ValuesRoundTripThroughTheDisk) {
    // One slot has rates and the other an empty vector, so an empty array has to survive as well.
    const Island island{7, true, {{"press", 3, {0.5, 1.25}}, {"dryer", 0, {}}}, {{"wood", 12}}};
    ASSERT_TRUE(store.Save("int", 42));
    ASSERT_TRUE(store.Save("negative", -7));
    ASSERT_TRUE(store.Save("double", 0.1));
    ASSERT_TRUE(store.Save("bool", true));
    ASSERT_TRUE(store.Save("text", std::string("Île «Tarn»")));
    ASSERT_TRUE(store.Save("ints", std::vector<int>{3, 1, 2}));
    ASSERT_TRUE(store.Save("island", island));
    ASSERT_TRUE(store.Save("islands", std::vector<Island>{island, Island{}}));

    const SaveStore reopened = Reopened();
    EXPECT_EQ(reopened.Load<int>("int"), 42);
    EXPECT_EQ(reopened.Load<int>("negative"), -7);
    // An exact comparison is right here: the JSON library writes enough digits for a double to
    // parse back to the same bits.
    EXPECT_EQ(reopened.Load<double>("double"), 0.1);
    EXPECT_TRUE(reopened.Load<bool>("bool"));
    EXPECT_EQ(reopened.Load<std::string>("text"), "Île «Tarn»");
    EXPECT_EQ(reopened.Load<std::vector<int>>("ints"), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(reopened.Load<Island>("island"), island);
    EXPECT_EQ(reopened.Load<std::vector<Island>>("islands"),
              (std::vector<Island>{island, Island{}}));
}

// Runs the same cases through single saves and through one batch, since both routes must produce
// identical files.
TEST_F(SaveStoreTest, EachKeyIsOneFileOfCompactJsonNamedByTheKey) {
    struct Case {
        std::string key;
        ordered_json value;
        std::string text;
    };
    // The object lists "z" before "a" and must stay so, as ordered_json keeps insertion order. The
    // null case must produce a file holding null, not a missing key, and the accented text must be
    // written as UTF-8, not as escapes.
    const std::vector<Case> cases = {
        {"circulate", 2, "2"},
        {"pence", "1500", "\"1500\""},
        {"2x", {false, false, false}, "[false,false,false]"},
        {"bonusDurations", ordered_json{{"z", 1.5}, {"a", {1, 2}}}, R"({"z":1.5,"a":[1,2]})"},
        {"name", "Île", "\"Île\""},
        {"slimeField", nullptr, "null"},
    };
    TempFolder batchFolder;
    SaveStore batchStore(batchFolder.path());
    auto batch = batchStore.Begin();
    for (const auto& c : cases) {
        ASSERT_TRUE(store.Save(c.key, c.value));
        ASSERT_TRUE(batch.Save(c.key, c.value));
    }
    ASSERT_TRUE(batch.Commit());

    for (const SaveStore* written : {&store, &batchStore}) {
        std::vector<std::string> keys;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.key);
            EXPECT_EQ(ReadText(written->folder() / c.key), c.text);
            keys.push_back(c.key);
        }
        std::sort(keys.begin(), keys.end());
        // Comparing the full listing also catches extra files, such as a temporary one left
        // behind.
        EXPECT_EQ(Entries(written->folder()), keys);
    }
    EXPECT_EQ(store.folder(), folder.path() / "save");
}

// Covers three reasons for a default: no file, a value of another type, and a reader that throws
// partway.
TEST_F(SaveStoreTest, MissingOrMismatchedValuesLoadAsTheDefault) {
    EXPECT_FALSE(store.Exists("pence"));
    EXPECT_FALSE(store.LoadJson("pence").has_value());
    EXPECT_EQ(store.Load<int>("pence"), 0);
    EXPECT_EQ(store.Load<std::string>("pence"), "");
    EXPECT_EQ(store.Load<Island>("pence"), Island{});

    // Saved as a JSON string, so loading it as int is a mismatch and gives 0; the text is not
    // converted to 1500.
    ASSERT_TRUE(store.Save("pence", "1500"));
    ASSERT_TRUE(store.Save("partial", ordered_json{{"id", 3}}));
    EXPECT_TRUE(store.Exists("pence"));
    EXPECT_EQ(store.Load<int>("pence"), 0);
    EXPECT_EQ(store.Load<std::vector<int>>("pence"), std::vector<int>{});
    EXPECT_EQ(store.Load<Island>("partial"), Island{});
    EXPECT_EQ(store.Load<Picky>("pence"), Picky{}) << "a reader that throws its own error loads the default";
}

// The long value comes between two short ones, so writing over the old file without cutting it
// would leave a tail after the "2".
TEST_F(SaveStoreTest, SavingAgainReplacesTheValue) {
    ASSERT_TRUE(store.Save("pence", 1));
    ASSERT_TRUE(store.Save("pence", "a much longer value than before"));
    ASSERT_TRUE(store.Save("pence", 2));
    EXPECT_EQ(ReadText(KeyFile("pence")), "2");
    EXPECT_EQ(Entries(store.folder()), std::vector<std::string>{"pence"});
}

// Deleting is about the end state: a key that is already gone, or never existed, counts as
// success.
TEST_F(SaveStoreTest, DeleteRemovesOnlyThatKeyAndIgnoresMissingOnes) {
    ASSERT_TRUE(store.Save("a", 1));
    ASSERT_TRUE(store.Save("b", 2));
    EXPECT_TRUE(store.Delete("a"));
    EXPECT_TRUE(store.Delete("a"));
    EXPECT_TRUE(store.Delete("never"));
    EXPECT_FALSE(Reopened().Exists("a"));
    EXPECT_EQ(Reopened().Load<int>("b"), 2);

    // Here there is no save at all yet, and deleting must still succeed.
    TempFolder empty;
    EXPECT_TRUE(SaveStore(empty.path()).Delete("a"));
}

TEST_F(SaveStoreTest, ClearRemovesEveryKeyAndTheStoreStaysUsable) {
    auto batch = store.Begin();
    for (int i = 0; i < 10; ++i) batch.Save("k" + std::to_string(i), i);
    ASSERT_TRUE(batch.Commit());
    ASSERT_TRUE(store.Clear());
    // Listing throws on a missing folder, so this also shows that Clear leaves an empty save
    // folder, not none.
    EXPECT_TRUE(Entries(store.folder()).empty());
    EXPECT_FALSE(Reopened().Exists("k3"));

    ASSERT_TRUE(store.Save("k3", 30));
    EXPECT_EQ(Reopened().Load<int>("k3"), 30);
}

// Every entry point gets each bad name and must answer as if the key were absent, while the save
// stays as it was.
TEST_F(SaveStoreTest, RefusedKeysChangeNothingAndAreReportedOnceEach) {
    // The explicit length keeps the NUL inside the string; without it the key would end at "a" and
    // be accepted. The last name is one byte longer than the longest accepted key.
    const std::vector<std::string> refused = {
        "", ".", "..", "a/b", "/abs", "a\\b", std::string("a\0b", 3), ".store-gen.1",
        ".store-tmp.pence", ".store-", std::string(245, 'k'),
    };
    ASSERT_TRUE(store.Save("pence", 1));
    const auto before = Entries(folder.path());

    testing::internal::CaptureStderr();
    // Seven refused calls per round and two rounds make 14 refusals for each of the 11 names, yet
    // only one report each.
    for (int round = 0; round < 2; ++round) {
        for (const auto& key : refused) {
            SCOPED_TRACE(key);
            EXPECT_FALSE(store.Save(key, 5));
            EXPECT_FALSE(store.Delete(key));
            EXPECT_FALSE(store.Exists(key));
            EXPECT_EQ(store.Load<int>(key), 0);
            EXPECT_FALSE(store.LoadJson(key).has_value());
            auto batch = store.Begin();
            EXPECT_FALSE(batch.Save(key, 5));
            EXPECT_FALSE(batch.Delete(key));
            // A refused call adds nothing to the batch and does not spoil it, so the commit still
            // succeeds.
            EXPECT_TRUE(batch.Commit());
        }
    }
    const std::string reports = testing::internal::GetCapturedStderr();

    EXPECT_EQ(CountOf(reports, "refused save key"), static_cast<int>(refused.size())) << reports;
    // Compares the data folder itself, because a name such as "/abs" or ".store-gen.1" could
    // otherwise leave something outside the save folder.
    EXPECT_EQ(Entries(folder.path()), before);
    EXPECT_EQ(Entries(store.folder()), std::vector<std::string>{"pence"});
}

TEST_F(SaveStoreTest, KeysThatAreStillPlainFileNamesAreAccepted) {
    // Near misses of the refused names: a leading dot or two dots with more text, "store-" without
    // its dot, a lone space. At 244 bytes the last key makes a 255-byte name once ".store-tmp." is
    // put before it, which is the usual limit for a file name.
    const std::vector<std::string> accepted = {"2x",     ".hidden", "..x", "a.b",
                                               "store-", " ",       "ÎLE", std::string(244, 'k')};
    for (const auto& key : accepted) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(store.Save(key, 1));
        EXPECT_EQ(ReadText(KeyFile(key)), "1");
    }
}

TEST_F(SaveStoreTest, CorruptFileLoadsAsMissingIsSetAsideAndReportedOnce) {
    // In turn: no text, a cut-off object, two values in one file, an unclosed string, a trailing
    // comma, and a byte that is not valid UTF-8.
    const std::vector<std::string> corrupt = {"", "{", "2 3", "\"open", "[1,]", "\"\xff\""};
    ASSERT_TRUE(store.Save("other", 1));
    for (const auto& text : corrupt) {
        SCOPED_TRACE(text);
        TempFolder caseFolder;
        SaveStore caseStore(caseFolder.path());
        ASSERT_TRUE(caseStore.Save("bonusDurations", 1));
        WriteText(caseStore.folder() / "bonusDurations", text);

        testing::internal::CaptureStderr();
        // The first of the three calls finds the damage and moves the file. The next two find no
        // file, which is why one report is expected in total.
        EXPECT_FALSE(caseStore.Exists("bonusDurations"));
        EXPECT_EQ(caseStore.Load<int>("bonusDurations"), 0);
        EXPECT_FALSE(caseStore.LoadJson("bonusDurations").has_value());
        const std::string reports = testing::internal::GetCapturedStderr();

        EXPECT_EQ(CountOf(reports, "\"bonusDurations\""), 1) << reports;
        const auto kept = caseFolder.path() / "corrupt" / "bonusDurations.1";
        EXPECT_EQ(ReadText(kept), text);
        // The file must be moved, not copied: left in place, it would be found damaged again by
        // the next opening.
        EXPECT_FALSE(std::filesystem::exists(caseStore.folder() / "bonusDurations"));
    }
}

// Each round saves a good value, spoils its file and reads it. The second damaged file must take
// number 2 and leave the first copy intact.
TEST_F(SaveStoreTest, ALaterCorruptFileIsKeptBesideTheEarlierOne) {
    for (const std::string text : {"first", "second"}) {
        ASSERT_TRUE(store.Save("pence", 1));
        WriteText(KeyFile("pence"), text);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(store.Exists("pence"));
        EXPECT_EQ(CountOf(testing::internal::GetCapturedStderr(), "\"pence\""), 1);
    }
    EXPECT_EQ(ReadText(folder.path() / "corrupt" / "pence.1"), "first");
    EXPECT_EQ(ReadText(folder.path() / "corrupt" / "pence.2"), "second");
}

// Within a batch the last call for a key wins: "added" ends as 40, and a key saved and then
// deleted never appears.
TEST_F(SaveStoreTest, BatchIsInvisibleUntilCommitAndLandsWhole) {
    ASSERT_TRUE(store.Save("kept", 1));
    ASSERT_TRUE(store.Save("dropped", 2));
    ASSERT_TRUE(store.Save("changed", 3));

    auto batch = store.Begin();
    ASSERT_TRUE(batch.Save("changed", 30));
    ASSERT_TRUE(batch.Save("added", 4));
    ASSERT_TRUE(batch.Save("added", 40));
    ASSERT_TRUE(batch.Delete("dropped"));
    ASSERT_TRUE(batch.Save("saved then deleted", 5));
    ASSERT_TRUE(batch.Delete("saved then deleted"));
    // Asked of the store while the batch is still open, so these three must show the state before
    // it.
    EXPECT_EQ(store.Load<int>("changed"), 3);
    EXPECT_FALSE(store.Exists("added"));
    EXPECT_TRUE(store.Exists("dropped"));

    ASSERT_TRUE(batch.Commit());
    const SaveStore reopened = Reopened();
    EXPECT_EQ(reopened.Load<int>("kept"), 1);
    EXPECT_EQ(reopened.Load<int>("changed"), 30);
    EXPECT_EQ(reopened.Load<int>("added"), 40);
    EXPECT_FALSE(reopened.Exists("dropped"));
    EXPECT_FALSE(reopened.Exists("saved then deleted"));
    // "kept" was never named in the batch, so its presence shows that a commit carries untouched
    // keys into the new generation.
    EXPECT_EQ(Entries(store.folder()), (std::vector<std::string>{"added", "changed", "kept"}));
}

// The batch goes out of scope without Commit, and its destructor must not write what was
// collected.
TEST_F(SaveStoreTest, ADroppedBatchChangesNothing) {
    ASSERT_TRUE(store.Save("pence", 1));
    {
        auto batch = store.Begin();
        batch.Save("pence", 2);
        batch.Delete("pence");
    }
    EXPECT_EQ(Reopened().Load<int>("pence"), 1);
}

// Three commits each switch the save link to a new generation, and the one switched away from has
// to be removed. The single save then adds a file without adding a generation.
TEST_F(SaveStoreTest, CommitsLeaveOnlyTheLiveGenerationBehind) {
    for (int round = 0; round < 3; ++round) {
        auto batch = store.Begin();
        batch.Save("round", round);
        batch.Save("same", 1);
        ASSERT_TRUE(batch.Commit());
    }
    ASSERT_TRUE(store.Save("single", 1));
    const auto entries = Entries(folder.path());
    // Guards the two index accesses below. The generation's name starts with a dot and therefore
    // sorts before "save".
    ASSERT_EQ(entries.size(), 2u) << testing::PrintToString(entries);
    EXPECT_TRUE(entries[0].starts_with(engine::data_folder::kGenerationPrefix));
    EXPECT_EQ(entries[1], "save");
    EXPECT_TRUE(std::filesystem::is_symlink(folder.path() / "save"));
    EXPECT_EQ(Entries(store.folder()), (std::vector<std::string>{"round", "same", "single"}));
    EXPECT_EQ(Reopened().Load<int>("round"), 2);
}

// Opening and reading must not create anything. The first save then has to make both missing
// levels of the path as well as the save folder.
TEST(SaveStoreOpeningTest, TheDataFolderIsMadeByTheFirstSave) {
    TempFolder folder;
    const auto data = folder.path() / "share" / "isleforge";
    SaveStore store(data);
    EXPECT_FALSE(store.Exists("pence"));
    EXPECT_FALSE(std::filesystem::exists(data));
    ASSERT_TRUE(store.Save("pence", "1500"));
    EXPECT_EQ(ReadText(data / "save" / "pence"), "\"1500\"");
}

TEST(SaveStoreOpeningTest, OpeningClearsWhatAnInterruptedCommitLeft) {
    TempFolder folder;
    {
        SaveStore store(folder.path());
        ASSERT_TRUE(store.Save("pence", 1));
    }
    // What a commit killed between building and switching leaves, plus a torn single save.
    const auto root = folder.path();
    // This generation has no completion mark and the save link does not name it, so its value 2
    // must never be read.
    std::filesystem::create_directory(root / ".store-gen.7");
    WriteText(root / ".store-gen.7" / "pence", "2");
    std::filesystem::create_symlink(".store-gen.7", root / ".store-tmp.save");
    // Written through the save link, so it lands inside the live generation, beside the real key
    // file.
    WriteText(root / "save" / ".store-tmp.pence", "\"torn");

    SaveStore store(root);
    // The old value must still load, while the listings below show that all three leftovers are
    // gone.
    EXPECT_EQ(store.Load<int>("pence"), 1);
    EXPECT_EQ(Entries(root).size(), 2u);
    EXPECT_EQ(Entries(store.folder()), std::vector<std::string>{"pence"});
    // The next generation is numbered past any leftover, so nothing stale is reused.
    auto batch = store.Begin();
    batch.Save("pence", 3);
    ASSERT_TRUE(batch.Commit());
    EXPECT_EQ(SaveStore(root).Load<int>("pence"), 3);
}

// A save as the player has it, then damaged as a restore, a file manager or a crash leaves it:
// opening takes what it finds, and the next save step keeps every value it did not change.
class SaveStoreAdoptionTest : public testing::Test {
protected:
    // Builds the undamaged save that the tests copy or alter. The local store is gone before any
    // damage is done, so no open store remembers the earlier state.
    void SetUp() override {
        SaveStore store(root);
        auto batch = store.Begin();
        batch.Save("pence", "1500");
        batch.Save("level", 7);
        ASSERT_TRUE(batch.Commit());
        // The link's target is relative, so it is joined with the root to get the real folder
        // behind "save".
        generation = root / std::filesystem::read_symlink(root / "save");
    }

    TempFolder folder;
    // Initialized from `folder`, which must therefore be declared first. The extra level leaves
    // room beside the data folder for a backup that is still within the temporary one.
    const std::filesystem::path root = folder.path() / "data";
    std::filesystem::path generation;
};

// Each case damages a fresh copy of the save, then goes through opening, a batch, a reopening and
// a single save. "level" is never in the batch, so it survives only if the commit copies it from
// the adopted save.
TEST_F(SaveStoreAdoptionTest, OpeningAdoptsTheSaveItFindsAndTheNextSaveStepKeepsIt) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        std::function<void(const fs::path& root, const fs::path& generation)> damage;
        // A folder outside the store's generations that must come through untouched.
        const char* foreign;
    };
    const Case cases[] = {
        {"no save link", [](const fs::path& r, const fs::path&) { fs::remove(r / "save"); }, nullptr},
        {"no save link, a newer generation cut short",
         [](const fs::path& r, const fs::path&) {
             fs::remove(r / "save");
             // Number 99 is higher than the real generation's but carries no completion mark, so
             // choosing by number alone would load the value 1.
             fs::create_directory(r / ".store-gen.99");
             WriteText(r / ".store-gen.99" / "pence", "\"1\"");
         },
         nullptr},
        {"no save link, generations from before the completion mark",
         [](const fs::path& r, const fs::path& g) {
             fs::remove(r / "save");
             // With no marked generation left, the store has to settle for an unmarked one instead
             // of starting empty.
             fs::remove(g / engine::data_folder::kCompleteMark);
         },
         nullptr},
        {"a link to a missing generation",
         [](const fs::path& r, const fs::path&) {
             fs::remove(r / "save");
             // The link itself exists but leads nowhere, so testing only for the presence of
             // "save" would miss the real generation beside it.
             fs::create_symlink(".store-gen.42", r / "save");
         },
         nullptr},
        {"a plain save folder (a backup restored with cp -rL)",
         [](const fs::path& r, const fs::path& g) {
             fs::remove(r / "save");
             // A copy without the recursive option still takes the files directly in the folder,
             // and a generation holds nothing deeper.
             fs::copy(g, r / "save");
             fs::remove(r / "save" / engine::data_folder::kCompleteMark);
             fs::remove_all(g);
         },
         nullptr},
        {"a link to an absolute path",
         [](const fs::path& r, const fs::path& g) {
             // The folder is moved before the old link is removed. Removing a link never touches
             // what it points at, so the order is free, but the new link must come after both.
             fs::rename(g, r.parent_path() / "backup");
             fs::remove(r / "save");
             fs::create_symlink(r.parent_path() / "backup", r / "save");
         },
         "../backup"},
        {"a link to an unknown name",
         [](const fs::path& r, const fs::path& g) {
             fs::rename(g, r / "mine");
             fs::remove(r / "save");
             fs::create_symlink("mine", r / "save");
         },
         "mine"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder caseFolder;
        const fs::path caseRoot = caseFolder.path() / "data";
        // Keeps "save" a link. Followed instead, it would become a plain folder and most cases
        // would no longer test what they are named for.
        fs::copy(root, caseRoot, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
        // The generation has the same name in the copy, so only the fixture's path prefix has to
        // be replaced.
        c.damage(caseRoot, caseRoot / generation.filename());

        testing::internal::CaptureStderr();
        {
            SaveStore store(caseRoot);
            EXPECT_EQ(store.Load<std::string>("pence"), "1500");
            EXPECT_EQ(store.Load<int>("level"), 7);
            auto batch = store.Begin();
            batch.Save("pence", "1600");
            ASSERT_TRUE(batch.Commit());
        }
        const std::string reports = testing::internal::GetCapturedStderr();
        // Whatever was found wrong, the report must name the data folder concerned.
        EXPECT_NE(reports.find(caseRoot.string()), std::string::npos) << reports;

        const SaveStore reopened(caseRoot);
        EXPECT_EQ(reopened.Load<std::string>("pence"), "1600");
        EXPECT_EQ(reopened.Load<int>("level"), 7);
        if (c.foreign) {
            // The batch changed "pence" to 1600, so finding 1500 here proves that the commit wrote
            // to a generation of the store's own and not through the link.
            EXPECT_EQ(ReadText(caseRoot / c.foreign / "pence"), "\"1500\"");
            EXPECT_EQ(ReadText(caseRoot / c.foreign / "level"), "7");
        }
        // A second step runs on the store's own generation, as after any opening.
        SaveStore again(caseRoot);
        ASSERT_TRUE(again.Save("level", 8));
        EXPECT_EQ(SaveStore(caseRoot).Load<std::string>("pence"), "1600");
    }
}

// A single delete normally removes a file from the live folder. On an adopted save that would
// alter a folder the store did not make, so it has to move to its own generation first.
TEST_F(SaveStoreAdoptionTest, DeletingAKeyOfAnAdoptedSaveLeavesTheFolderFoundAlone) {
    std::filesystem::rename(generation, root / "mine");
    std::filesystem::remove(root / "save");
    std::filesystem::create_symlink("mine", root / "save");
    testing::internal::CaptureStderr();
    {
        SaveStore store(root);
        ASSERT_TRUE(store.Delete("pence"));
        EXPECT_FALSE(store.Exists("pence"));
    }
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(SaveStore(root).Load<int>("level"), 7);
    // The deleted key is still present in the folder found, with its old text.
    EXPECT_EQ(ReadText(root / "mine" / "pence"), "\"1500\"");
}

// Key files damaged in ways a parser or a reader can trip on: each reads as missing, goes aside
// whole, and neither it nor any other key is lost by the next save step.
TEST_F(SaveStoreAdoptionTest, DamagedKeyFilesAreSetAsideAndTheOtherKeysSurvive) {
    namespace fs = std::filesystem;
    // `damage` spoils the key file, `beforeOpening` may also prepare the data folder, and `keptAt`
    // says where the spoiled file must end up, relative to that folder.
    struct Case {
        const char* name;
        std::function<void(const fs::path& file)> damage;
        std::function<void(const fs::path& root)> beforeOpening;
        const char* keptAt;
    };
    const auto noChange = [](const fs::path&) {};
    // Returns a function that writes the given text later. The inner lambda copies `content`,
    // because the parameter is gone by the time the case runs.
    const auto text = [](std::string content) { return [content](const fs::path& f) { WriteText(f, content); }; };
    // The brackets are valid JSON nested 100000 deep, and the large string is valid too, its two
    // quotes taking it 2 bytes over the limit. Both must be refused without relying on a syntax
    // error. Opening the FIFO for a plain read would block until a writer came.
    const Case cases[] = {
        {"200 KB of brackets", text(std::string(100000, '[') + std::string(100000, ']')), noChange,
         "corrupt/pence.1"},
        {"a FIFO", [](const fs::path& f) { fs::remove(f); ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }, noChange,
         "corrupt/pence.1"},
        {"a folder", [](const fs::path& f) { fs::remove(f); fs::create_directory(f); }, noChange,
         "corrupt/pence.1"},
        {"larger than any record",
         text("\"" + std::string(engine::data_folder::kMaxFileBytes, '9') + "\""), noChange, "corrupt/pence.1"},
        {"does not parse, and corrupt/ cannot take it", text("{"),
         [](const fs::path& r) { WriteText(r / "corrupt", "a file where the folder belongs"); }, "corrupt-pence.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder caseFolder;
        const fs::path caseRoot = caseFolder.path() / "data";
        fs::copy(root, caseRoot, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
        c.damage(caseRoot / "save" / "pence");
        // Runs before the store exists, so that the obstacle is already there when the damaged
        // file has to be moved.
        c.beforeOpening(caseRoot);
        const auto kept = caseRoot / c.keptAt;

        testing::internal::CaptureStderr();
        {
            SaveStore store(caseRoot);
            // This first access sets the file aside, before the batch below saves a new value
            // under the same key.
            EXPECT_FALSE(store.Exists("pence"));
            EXPECT_EQ(store.Load<int>("level"), 7);
            auto batch = store.Begin();
            batch.Save("pence", "0");
            // Saved again with its old value, so the unchanged key goes through the batch next to
            // the replaced one.
            batch.Save("level", 7);
            ASSERT_TRUE(batch.Commit());
        }
        const std::string reports = testing::internal::GetCapturedStderr();
        EXPECT_NE(reports.find(caseRoot.string()), std::string::npos) << reports;
        EXPECT_NE(reports.find(kept.string()), std::string::npos) << reports;
        // Looks at the entry itself, without opening or following it, so one check serves for a
        // text file, a FIFO and a folder.
        EXPECT_TRUE(fs::exists(fs::symlink_status(kept))) << kept;

        const SaveStore reopened(caseRoot);
        EXPECT_EQ(reopened.Load<std::string>("pence"), "0");
        EXPECT_EQ(reopened.Load<int>("level"), 7);
    }
}

// The very first write fails in an empty data folder. The report must say that no save existed,
// since the wording used after a later failure would promise the user one that is not there.
TEST(SaveStoreReportTest, AFailedFirstSaveDoesNotClaimAPreviousSave) {
    TempFolder folder;
    storage_test::FaultyFileSystem fs;
    SaveStore store(folder.path(), fs);
    // Armed once the store is open, so the first write to fail belongs to the save.
    fs.FailNth(storage_test::FaultyFileSystem::Fault::Write, 1);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store.Save("pence", "1"));
    const std::string reports = testing::internal::GetCapturedStderr();
    EXPECT_EQ(reports.find("previous save stands"), std::string::npos) << reports;
    EXPECT_NE(reports.find("there was no save before it"), std::string::npos) << reports;
    EXPECT_NE(reports.find(folder.path().string()), std::string::npos) << reports;
}

}  // namespace

/*
 * Checks that preferences survive a round trip through one JSON file, that damaged files are moved
 * aside instead of lost, and that a failed save keeps the old contents. The tests work on real
 * temporary folders: one store writes, and a new store opened on the same folder shows what
 * actually reached the disk. Write faults come from a file system wrapper handed to the store, and
 * stderr is captured where reports are expected.
 */
#include "engine/storage/PreferenceStore.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/storage/DataFolderLayout.h"
#include "engine/storage/SaveStore.h"
#include "support/StorageTestSupport.h"

namespace {

using engine::PreferenceStore;
using storage_test::FaultyFileSystem;
using storage_test::ReadText;
using storage_test::TempFolder;
using storage_test::WriteText;

class PreferenceStoreTest : public ::testing::Test {
protected:
    std::filesystem::path File() const { return folder.path() / "preferences.json"; }

    // Must stay above prefs, whose initializer reads the folder's path; the reverse order of
    // destruction also keeps the folder alive longer than the store.
    TempFolder folder;
    PreferenceStore prefs{folder.path()};
};

TEST_F(PreferenceStoreTest, SavedValuesComeBackInANewStore) {
    prefs.SetString("LANGUAGE_SELECTED", "Français");
    prefs.SetInt("launches", -3);
    prefs.SetFloat("volume", 0.1f);
    ASSERT_TRUE(prefs.Save());

    const PreferenceStore reopened(folder.path());
    EXPECT_EQ(reopened.GetString("LANGUAGE_SELECTED"), "Français");
    EXPECT_EQ(reopened.GetInt("launches"), -3);
    // Compared exactly, so the text written for 0.1f must have enough digits to read back as the
    // same float.
    EXPECT_EQ(reopened.GetFloat("volume"), 0.1f);
    EXPECT_TRUE(reopened.HasKey("volume"));
}

TEST_F(PreferenceStoreTest, TheFileIsOneCompactJsonObjectInSettingOrder) {
    prefs.SetString("LANGUAGE_SELECTED", "fr");
    prefs.SetFloat("volume", 0.5f);
    prefs.SetInt("launches", 3);
    // Setting an existing key replaces its value and even its kind but keeps its place, so
    // "volume" stays second in the file.
    prefs.SetInt("volume", 2);
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(ReadText(File()), R"({"LANGUAGE_SELECTED":"fr","volume":2,"launches":3})");
}

TEST_F(PreferenceStoreTest, MissingKeysAndOtherKindsGiveTheDefault) {
    prefs.SetString("text", "7");
    prefs.SetInt("int", 7);
    prefs.SetFloat("float", 7.5f);
    EXPECT_EQ(prefs.GetInt("missing"), 0);
    EXPECT_EQ(prefs.GetInt("missing", 9), 9);
    EXPECT_EQ(prefs.GetFloat("missing", 1.5f), 1.5f);
    EXPECT_EQ(prefs.GetString("missing", "en"), "en");
    // Nothing is converted between kinds: the text "7" is not parsed, 7.5 is not cut to 7, and the
    // int 7 is not widened to a float.
    EXPECT_EQ(prefs.GetInt("text", 9), 9);
    EXPECT_EQ(prefs.GetInt("float", 9), 9);
    EXPECT_EQ(prefs.GetFloat("int", 1.5f), 1.5f);
    EXPECT_EQ(prefs.GetString("int", "en"), "en");
    EXPECT_FALSE(prefs.HasKey("missing"));
}

TEST_F(PreferenceStoreTest, ChangesReachTheFileOnlyOnSave) {
    prefs.SetInt("a", 1);
    prefs.SetInt("b", 2);
    ASSERT_TRUE(prefs.Save());
    prefs.SetInt("a", 10);
    prefs.DeleteKey("b");
    EXPECT_FALSE(prefs.HasKey("b"));
    // A new store reads the file as last saved, so it still sees 1 and "b" while prefs already
    // holds the changes in memory.
    EXPECT_EQ(PreferenceStore(folder.path()).GetInt("a"), 1);
    EXPECT_TRUE(PreferenceStore(folder.path()).HasKey("b"));

    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(ReadText(File()), R"({"a":10})");
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("a"));
    ASSERT_TRUE(prefs.Save());
    // Deleting everything leaves an empty object in the file; the file itself is not removed.
    EXPECT_EQ(ReadText(File()), "{}");
}

TEST_F(PreferenceStoreTest, ACorruptFileStartsEmptyIsSetAsideAndReportedOnce) {
    // Valid JSON that is not an object, such as an array or a number, is treated like a file cut
    // off in the middle.
    for (const std::string text : {"{\"a\":", "[1,2]", "3", ""}) {
        SCOPED_TRACE(text);
        TempFolder caseFolder;
        WriteText(caseFolder.path() / "preferences.json", text);
        testing::internal::CaptureStderr();
        PreferenceStore loaded(caseFolder.path());
        EXPECT_FALSE(loaded.HasKey("a"));
        const std::string reports = testing::internal::GetCapturedStderr();
        EXPECT_NE(reports.find("preferences"), std::string::npos);
        // The first newline is also the last character, so there is exactly one line. An empty
        // report would pass here as well, since 0 - 1 wraps to npos; the check above rules that
        // out.
        EXPECT_EQ(reports.find('\n'), reports.size() - 1) << reports;
        EXPECT_EQ(ReadText(caseFolder.path() / "corrupt" / "preferences.json.1"), text);

        loaded.SetInt("a", 1);
        ASSERT_TRUE(loaded.Save());
        EXPECT_EQ(PreferenceStore(caseFolder.path()).GetInt("a"), 1);
    }
}

// Files a reader or a parser could trip on: none blocks or overflows, each goes aside whole and
// the next save writes a fresh file without losing it.
TEST_F(PreferenceStoreTest, DamagedFilesOfEveryKindAreSetAsideNotWrittenOver) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        std::function<void(const fs::path& root)> damage;
        // Relative to the case's folder: where the damaged entry must be found after loading, and
        // still after the next save.
        const char* keptAt;
    };
    // Opening a FIFO for reading normally waits for a writer, so a store that opened it blindly
    // would hang this test. The ASSERT inside that lambda leaves only the lambda, not the whole
    // test.
    const Case cases[] = {
        {"200 KB of brackets", [](const fs::path& r) { WriteText(r / "preferences.json", std::string(200000, '[')); },
         "corrupt/preferences.json.1"},
        {"a FIFO", [](const fs::path& r) { ASSERT_EQ(::mkfifo((r / "preferences.json").c_str(), 0644), 0); },
         "corrupt/preferences.json.1"},
        {"a folder", [](const fs::path& r) { fs::create_directory(r / "preferences.json"); },
         "corrupt/preferences.json.1"},
        {"larger than any real file",
         [](const fs::path& r) {
             // The wrapper adds 8 bytes to kMaxFileBytes, so the file is just over the limit. It
             // is otherwise valid JSON, so only its size can be the reason to refuse it.
             WriteText(r / "preferences.json",
                       "{\"a\":\"" + std::string(engine::data_folder::kMaxFileBytes, 'x') + "\"}");
         },
         "corrupt/preferences.json.1"},
        {"does not parse, and corrupt/ cannot take it",
         [](const fs::path& r) {
             // With a plain file named corrupt in the way the folder cannot be made, so the
             // damaged file goes next to it under a "corrupt-" prefix.
             WriteText(r / "preferences.json", "{");
             WriteText(r / "corrupt", "a file where the folder belongs");
         },
         "corrupt-preferences.json.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder caseFolder;
        c.damage(caseFolder.path());
        testing::internal::CaptureStderr();
        PreferenceStore loaded(caseFolder.path());
        const std::string reports = testing::internal::GetCapturedStderr();
        EXPECT_NE(reports.find(caseFolder.path().string()), std::string::npos) << reports;
        // symlink_status looks at the entry itself without opening it, so the check also works for
        // the FIFO and the folder.
        EXPECT_TRUE(fs::exists(fs::symlink_status(caseFolder.path() / c.keptAt))) << reports;

        loaded.SetInt("a", 1);
        ASSERT_TRUE(loaded.Save());
        EXPECT_EQ(PreferenceStore(caseFolder.path()).GetInt("a"), 1);
        EXPECT_TRUE(fs::exists(fs::symlink_status(caseFolder.path() / c.keptAt)));
    }
}

TEST_F(PreferenceStoreTest, AFailedSaveLeavesTheOldFileWhole) {
    prefs.SetString("LANGUAGE_SELECTED", "en");
    ASSERT_TRUE(prefs.Save());
    const std::string old = ReadText(File());
    for (const auto fault : {FaultyFileSystem::Fault::Write, FaultyFileSystem::Fault::Sync,
                             FaultyFileSystem::Fault::Rename}) {
        // Fails the first call of this kind, then the second, and so on, until a save finishes
        // without reaching the nth call. Each such call within Save is thus hit once, however many
        // there are.
        for (int n = 1;; ++n) {
            SCOPED_TRACE(std::to_string(static_cast<int>(fault)) + " #" + std::to_string(n));
            // Puts the old contents back, since an earlier round may have left the new file in
            // place.
            ASSERT_TRUE(prefs.Save());
            ASSERT_EQ(ReadText(File()), old);
            FaultyFileSystem fs;
            PreferenceStore faulty(folder.path(), fs);
            faulty.SetString("LANGUAGE_SELECTED", "a much longer language name");
            // Armed only after the store has loaded and the value is set, so n counts the calls
            // made by Save alone.
            fs.FailNth(fault, n);
            testing::internal::CaptureStderr();
            const bool saved = faulty.Save();
            testing::internal::GetCapturedStderr();
            const std::string now = ReadText(File());
            if (!fs.fired()) {
                EXPECT_TRUE(saved);
                break;
            }
            EXPECT_FALSE(saved);
            // Only a failed sync of the folder after the rename can leave the new file in place.
            EXPECT_TRUE(now == old || (fault == FaultyFileSystem::Fault::Sync && n == 2)) << now;
            EXPECT_FALSE(PreferenceStore(folder.path()).GetString("LANGUAGE_SELECTED").empty());
        }
    }
    EXPECT_FALSE(std::filesystem::exists(folder.path() / ".store-tmp.preferences.json"));
}

TEST_F(PreferenceStoreTest, SharesTheDataFolderWithTheSaveWithoutCollisions) {
    engine::SaveStore save(folder.path());
    prefs.SetInt("launches", 1);
    ASSERT_TRUE(prefs.Save());
    // The save key is deliberately the name of the preferences file. Each store then writes after
    // the other, so a shared path would make one of the two reads below fail.
    ASSERT_TRUE(save.Save("preferences.json", "a save key"));
    prefs.SetInt("launches", 2);
    ASSERT_TRUE(prefs.Save());

    EXPECT_EQ(engine::SaveStore(folder.path()).Load<std::string>("preferences.json"), "a save key");
    EXPECT_EQ(PreferenceStore(folder.path()).GetInt("launches"), 2);
}

}  // namespace

// What the store tells a caller about a key it cannot take as it stands: whether the key was saved
// at all (Present), and a copy of a file that parses but holds the wrong thing (KeepAside).
#include "engine/storage/SaveStore.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/storage/PreferenceStore.h"
#include "support/StorageTestSupport.h"

namespace {

namespace fs = std::filesystem;
using engine::SaveStore;
using storage_test::CountOf;
using storage_test::FaultyFileSystem;
using storage_test::ReadText;
using storage_test::TempFolder;
using storage_test::WriteText;
using Fault = FaultyFileSystem::Fault;
using Kind = FaultyFileSystem::Operation::Kind;

// The store is built from `folder` and `files`, so both must be declared before it: members are
// initialized in declaration order and destroyed in reverse.
class SaveStoreKeptAsideTest : public testing::Test {
protected:
    fs::path KeyFile(const std::string& key) const { return store.folder() / key; }
    fs::path Corrupt(const std::string& name) const { return folder.path() / "corrupt" / name; }
    // Tells a hard link from a copy, which the content of the resulting file cannot show. It sees
    // operations since the journal was last cleared.
    bool Journaled(Kind kind, const fs::path& path) const {
        const auto& journal = files.journal();
        return std::any_of(journal.begin(), journal.end(),
                           [&](const auto& operation) { return operation.kind == kind && operation.path == path; });
    }

    TempFolder folder;
    FaultyFileSystem files;
    SaveStore store{folder.path(), files};
};

// Each case prepares one state of "pence" in a store of its own, then asks Present before and
// after a read. The read may move the file away, yet the answer must not change.
TEST_F(SaveStoreKeptAsideTest, PresentSaysWhetherTheKeyWasSavedWhateverItsFileHolds) {
    struct Case {
        const char* name;
        std::function<void(SaveStore&, const fs::path& file)> prepare;
        bool present;
    };
    const std::vector<Case> cases = {
        {"saved", [](SaveStore& s, const fs::path&) { s.Save("pence", 12); }, true},
        {"never saved", [](SaveStore&, const fs::path&) {}, false},
        {"does not parse", [](SaveStore&, const fs::path& file) { WriteText(file, "[[["); }, true},
        {"a folder", [](SaveStore&, const fs::path& file) { fs::create_directory(file); }, true},
        // Asked without opening it, so it cannot block.
        {"a FIFO", [](SaveStore&, const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }, true},
        {"set aside, then deleted", [](SaveStore& s, const fs::path& file) {
             // The read moves the bad file away, so from then on the store can only remember that
             // the key was saved. The delete has to drop that memory too, not just look for a
             // file.
             WriteText(file, "[[[");
             s.LoadJson("pence");
             s.Delete("pence");
         }, false},
        {"set aside, then cleared", [](SaveStore& s, const fs::path& file) {
             WriteText(file, "[[[");
             s.LoadJson("pence");
             s.Clear();
         }, false},
        {"set aside, then deleted by a batch", [](SaveStore& s, const fs::path& file) {
             WriteText(file, "[[[");
             s.LoadJson("pence");
             auto batch = s.Begin();
             batch.Delete("pence");
             batch.Commit();
         }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder caseFolder;
        SaveStore caseStore(caseFolder.path());
        // The save folder is made by the first save, so without this the cases that write straight
        // into it would have nowhere to put their file.
        ASSERT_TRUE(caseStore.Save("other", 1));
        testing::internal::CaptureStderr();
        c.prepare(caseStore, caseStore.folder() / "pence");
        EXPECT_EQ(caseStore.Present("pence"), c.present);
        // Reading it sets a damaged file aside: the key was still saved.
        caseStore.LoadJson("pence");
        EXPECT_EQ(caseStore.Present("pence"), c.present);
        testing::internal::GetCapturedStderr();
    }
}

// That a key was set aside is remembered by the store object, not on disk. The store that moved
// the file still answers true, while a new one finds no file and answers false.
TEST_F(SaveStoreKeptAsideTest, AKeySetAsideInAnEarlierOpeningIsNotPresent) {
    ASSERT_TRUE(store.Save("pence", 1));
    WriteText(KeyFile("pence"), "{");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store.LoadJson("pence"));
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(store.Present("pence"));
    EXPECT_FALSE(SaveStore(folder.path()).Present("pence"));
}

// The names are an empty one, the parent folder, a path with a separator, and one starting with
// the reserved ".store-" prefix.
TEST_F(SaveStoreKeptAsideTest, PresentRefusesWhatCannotBeAKey) {
    testing::internal::CaptureStderr();
    for (const char* key : {"", "..", "a/b", ".store-complete"}) EXPECT_FALSE(store.Present(key)) << key;
    testing::internal::GetCapturedStderr();
}

// The damaged text takes the name level.1 first, so the copy of the live value has to move on to
// level.2 without overwriting it.
TEST_F(SaveStoreKeptAsideTest, KeepAsideLinksTheLiveFileNextToTheFilesSetAsideAndLeavesTheKey) {
    ASSERT_TRUE(store.Save("level", 1));
    WriteText(KeyFile("level"), "{");
    testing::internal::CaptureStderr();
    store.LoadJson("level");  // set aside as corrupt/level.1
    ASSERT_TRUE(store.Save("level", -5));
    // Cleared here so that a hard link found in the journal can only come from KeepAside.
    files.ClearJournal();
    store.KeepAside("level", "holds values out of range");
    const std::string report = testing::internal::GetCapturedStderr();

    EXPECT_TRUE(Journaled(Kind::HardLink, Corrupt("level.2")));
    EXPECT_EQ(ReadText(Corrupt("level.1")), "{");
    // The copy and the live key both hold -5: unlike a file that does not parse, this one stays in
    // place and still loads.
    EXPECT_EQ(ReadText(Corrupt("level.2")), "-5");
    EXPECT_EQ(store.Load<int>("level"), -5);
    EXPECT_NE(report.find(folder.path().string() + ": save key \"level\" holds values out of range"), std::string::npos)
        << report;
    EXPECT_NE(report.find(Corrupt("level.2").string()), std::string::npos) << report;
}

// Copies are counted per file and reports per fault, so repeated calls must add neither.
TEST_F(SaveStoreKeptAsideTest, TheSameFileIsKeptOnceAndEachFaultReportedOnce) {
    ASSERT_TRUE(store.Save("level", -5));
    testing::internal::CaptureStderr();
    // Six calls with two different faults on one unchanged file should give one copy and two
    // reports.
    for (int read = 0; read < 3; ++read) {
        store.KeepAside("level", "holds values out of range");
        store.KeepAside("level", "holds members of another type");
    }
    // A later opening meets the same file again: it already has its copy.
    SaveStore(folder.path(), files).KeepAside("level", "holds values out of range");
    const std::string reports = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(fs::exists(Corrupt("level.1")));
    EXPECT_FALSE(fs::exists(Corrupt("level.2")));
    // One report from the first store and one from the later opening, which has no memory of the
    // first. The other fault was passed only to the first store, hence 1 below.
    EXPECT_EQ(CountOf(reports, "out of range"), 2) << reports;
    EXPECT_EQ(CountOf(reports, "another type"), 1) << reports;

    // Another text of the key is another copy, beside the first.
    ASSERT_TRUE(store.Save("level", -6));
    testing::internal::CaptureStderr();
    // The new text does not match level.1, so it gets the next number. Level.1 keeps -5 even as a
    // hard link, because a save renames a new file into place and does not write into the old one.
    store.KeepAside("level", "holds values out of range");
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(ReadText(Corrupt("level.1")), "-5");
    EXPECT_EQ(ReadText(Corrupt("level.2")), "-6");
}

// The first hard link fails, as on a file system without them, and KeepAside must fall back to
// writing the bytes.
TEST_F(SaveStoreKeptAsideTest, WhereNoLinkCanBeMadeTheFileIsCopied) {
    ASSERT_TRUE(store.Save("level", -5));
    files.FailNth(Fault::HardLink, 1);
    testing::internal::CaptureStderr();
    store.KeepAside("level", "holds values out of range");
    testing::internal::GetCapturedStderr();
    // Proves that a link was tried first; otherwise the write below could be the normal route.
    EXPECT_TRUE(files.fired());
    EXPECT_TRUE(Journaled(Kind::Write, Corrupt("level.1")));
    EXPECT_EQ(ReadText(Corrupt("level.1")), "-5");
    EXPECT_EQ(ReadText(KeyFile("level")), "-5");
}

// A plain file named "corrupt" stops the folder from being made, so the name becomes a prefix in
// the data folder: corrupt-level.1.
TEST_F(SaveStoreKeptAsideTest, WhereCorruptCannotTakeItTheCopyGoesBesideIt) {
    ASSERT_TRUE(store.Save("level", -5));
    WriteText(folder.path() / "corrupt", "a file where the folder belongs");
    testing::internal::CaptureStderr();
    store.KeepAside("level", "holds values out of range");
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_EQ(ReadText(folder.path() / "corrupt-level.1"), "-5");
    EXPECT_NE(report.find("corrupt-level.1"), std::string::npos) << report;
}

// The key was never saved, so there is nothing to copy. The fault must still be reported, with a
// note that no copy exists.
TEST_F(SaveStoreKeptAsideTest, AFileThatCannotBeReadIsReportedWithoutACopy) {
    testing::internal::CaptureStderr();
    store.KeepAside("level", "holds values out of range");
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_NE(report.find(folder.path().string() + ": save key \"level\" holds values out of range; no copy"),
              std::string::npos)
        << report;
    EXPECT_FALSE(fs::exists(Corrupt("level.1")));
}

}  // namespace

namespace {

// Restores the working folder on every path out of a test.
class InFolder {
public:
    // The old folder is read in the initializer, before the body changes it. Relative paths used
    // while the object lives resolve against `folder`.
    explicit InFolder(const fs::path& folder) : previous_(fs::current_path()) { fs::current_path(folder); }
    ~InFolder() { fs::current_path(previous_); }

private:
    fs::path previous_;
};

// An empty root joined with "save" gives a relative path, which would resolve in the current
// folder. The files planted here would then be read or changed, so the test can tell.
TEST(StoresWithoutADataFolder, ReadAndSaveNothingAndNeverTouchTheCurrentFolder) {
    TempFolder current;
    storage_test::WriteText(current.path() / "preferences.json", R"({"lang":"fr"})");
    fs::create_directory(current.path() / "save");
    storage_test::WriteText(current.path() / "save" / "pence", R"("100")");
    // Declared after `current`, so it is destroyed first and the process has left the temporary
    // folder before that is removed.
    const InFolder inside(current.path());

    testing::internal::CaptureStderr();
    SaveStore store{fs::path()};
    EXPECT_FALSE(store.Present("pence"));
    EXPECT_FALSE(store.LoadJson("pence"));
    EXPECT_FALSE(store.Save("pence", "5"));
    EXPECT_FALSE(store.Delete("pence"));
    EXPECT_FALSE(store.Clear());
    auto batch = store.Begin();
    EXPECT_FALSE(batch.Save("level", 3));
    batch.Commit();
    engine::PreferenceStore preferences{fs::path()};
    EXPECT_FALSE(preferences.HasKey("lang"));
    preferences.SetInt("sound", 1);
    EXPECT_FALSE(preferences.Save());
    const std::string reports = testing::internal::GetCapturedStderr();

    // Two stores give two reports, however many calls each of them refuses.
    EXPECT_EQ(CountOf(reports, "no data folder is known"), 2) << reports;
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(current.path())) names.push_back(entry.path().string());
    // The three are preferences.json, the save folder and the pence file in it.
    EXPECT_EQ(names.size(), 3u) << "nothing but what was there";
    EXPECT_EQ(ReadText(current.path() / "save" / "pence"), R"("100")");
}

}  // namespace

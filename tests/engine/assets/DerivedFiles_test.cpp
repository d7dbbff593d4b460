#include "engine/assets/DerivedFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/StorageTestSupport.h"

namespace {

namespace fs = std::filesystem;

const fs::path kName = fs::path("Config") / "cfg_sample.kept";
constexpr std::string_view kSource = R"({"1": {"id": 1}})";
constexpr std::string_view kChanged = R"({"1": {"id": 2}})";

// A shipped folder that the build filled and a cache folder the game writes into.
class DerivedFilesTest : public ::testing::Test {
protected:
    DerivedFilesTest() {
        files.SetShippedFolder(shipped.path());
        files.SetFolder(cache.path());
    }

    // Writes into the shipped folder as the build does: with the shipped folder as the cache.
    void Ship(std::string_view source, std::string_view derived) const {
        engine::DerivedFiles build("TESTFORM");
        build.SetFolder(shipped.path());
        build.Store(kName, {source}, derived);
    }

    storage_test::TempFolder shipped;
    storage_test::TempFolder cache;
    engine::DerivedFiles files{"TESTFORM"};
};

TEST_F(DerivedFilesTest, TheShippedFileIsReadFirstAndNothingIsWrittenBesideIt) {
    Ship(kSource, "shipped rows");
    files.Store(kName, {kSource}, "cached rows");
    EXPECT_EQ(files.Load(kName, {kSource}), "shipped rows");
    EXPECT_TRUE(fs::is_regular_file(cache.path() / kName)) << "written into the cache folder";
    EXPECT_EQ(storage_test::ReadText(shipped.path() / kName).find("cached"), std::string::npos);
}

// A shipped file the source has moved on from, a damaged one or another form's falls back to the
// cache folder, and to nothing without a cached copy either.
TEST_F(DerivedFilesTest, AStaleOrDamagedShippedFileFallsBackToTheCache) {
    struct Case {
        const char* name;
        std::function<void()> ship;
    };
    const Case cases[] = {
        {"another source", [&] { Ship(kChanged, "shipped rows"); }},
        {"damaged", [&] {
             Ship(kSource, "shipped rows");
             std::string kept = storage_test::ReadText(shipped.path() / kName);
             kept.back() ^= 0x01;
             storage_test::WriteText(shipped.path() / kName, kept);
         }},
        {"another form", [&] {
             engine::DerivedFiles other("OTHERFRM");
             other.SetFolder(shipped.path());
             other.Store(kName, {kSource}, "shipped rows");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(cache.path() / kName);
        c.ship();
        EXPECT_EQ(files.Load(kName, {kSource}), std::nullopt);
        files.Store(kName, {kSource}, "cached rows");
        EXPECT_EQ(files.Load(kName, {kSource}), "cached rows");
    }
}

// The source parts are told apart by their lengths: the same bytes cut elsewhere are another source.
TEST_F(DerivedFilesTest, SourcePartsMatchOneByOne) {
    files.SetShippedFolder({});
    files.Store(kName, {"shape", "text"}, "rows");
    EXPECT_EQ(files.Load(kName, {"shape", "text"}), "rows");
    EXPECT_EQ(files.Load(kName, {"shapet", "ext"}), std::nullopt);
    EXPECT_EQ(files.Load(kName, {"shape"}), std::nullopt);
    EXPECT_EQ(files.Load(kName, {"shape", "text", ""}), std::nullopt);
}

TEST_F(DerivedFilesTest, NoFoldersKeepNothing) {
    files.SetShippedFolder({});
    files.SetFolder({});
    files.Store(kName, {kSource}, "rows");
    EXPECT_EQ(files.Load(kName, {kSource}), std::nullopt);
    EXPECT_TRUE(fs::is_empty(cache.path()));
    EXPECT_TRUE(fs::is_empty(shipped.path()));
}

}  // namespace

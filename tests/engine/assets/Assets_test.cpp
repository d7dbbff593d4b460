/*
 * Checks how a resource name becomes file text under an assets root. The fixture builds a
 * temporary folder for each test, points the process-wide root at it and clears that root
 * afterwards, so tests write files first and then load them by name. The cases cover which file
 * name wins, names that must be refused, the folder search used when no root is set, and entries
 * that must count as absent.
 */
#include "engine/assets/Assets.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace Assets = engine::Assets;
namespace fs = std::filesystem;

namespace {

// A scratch folder holding an assets root and a file beside it that no
// resource name may reach.
class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so the pattern must be a writable
        // string, and base is taken from it only after the call succeeded.
        std::string pattern = (fs::temp_directory_path() / "isleforge-assets-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        base = pattern;
        root = base / "assets";
        fs::create_directories(root);
        Write(base / "secret.json", "outside");
        Assets::SetRoot(root);
    }

    void TearDown() override {
        // The root outlives the fixture, so it is cleared before the folder it points to is
        // deleted.
        Assets::SetRoot({});
        fs::remove_all(base);
    }

    static void Write(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    fs::path base;
    fs::path root;
};

// Each file is written with its own name as its text, so the loaded text tells which file was
// picked.
struct ExtensionCase {
    std::vector<std::string> present;  // a trailing '/' makes a folder
    std::optional<std::string> loaded;
    friend void PrintTo(const ExtensionCase& c, std::ostream* os) {
        if (c.present.empty()) *os << "nothing";
        // Comparing addresses finds the first entry, so the separator stays right even if two
        // entries have equal text.
        for (const std::string& entry : c.present) *os << (&entry == &c.present.front() ? "" : " ") << entry;
    }
};

class AssetsExtensions : public AssetsTest, public ::testing::WithParamInterface<ExtensionCase> {};

TEST_P(AssetsExtensions, TryTheNameThenJsonThenTxt) {
    for (const std::string& entry : GetParam().present) {
        if (entry.back() == '/') fs::create_directories(root / entry);
        else Write(root / entry, entry);
    }
    EXPECT_EQ(Assets::LoadText("cfg"), GetParam().loaded);
}

INSTANTIATE_TEST_SUITE_P(
    Files, AssetsExtensions,
    ::testing::Values(ExtensionCase{{"cfg", "cfg.json", "cfg.txt"}, "cfg"},
                      ExtensionCase{{"cfg.json", "cfg.txt"}, "cfg.json"},
                      ExtensionCase{{"cfg.txt"}, "cfg.txt"},
                      ExtensionCase{{"cfg/", "cfg.json"}, "cfg.json"},
                      ExtensionCase{{"cfg.bytes", "Cfg.json"}, std::nullopt},
                      ExtensionCase{{}, std::nullopt}));

TEST_F(AssetsTest, ReadsResourcesInSubfoldersByteForByte) {
    const std::string text = "{\r\n  \"1\": {\"name\": \"\xe5\xb2\x9b\"}\r\n}\n";
    Write(root / "Config" / "cfg_weapon.json", text);
    EXPECT_EQ(Assets::LoadText("Config/cfg_weapon"), text);
}

TEST_F(AssetsTest, RefusesNamesThatCouldLeaveTheRoot) {
    Write(root / "Config" / "inside.json", "inside");
    ASSERT_EQ(Assets::LoadText("Config/inside"), "inside");
    // "Config/../Config/inside" would resolve to the file just loaded, so its refusal comes from
    // the ".." and not from a missing file. The absolute name matters because joining an absolute
    // path onto root with operator/ discards root.
    for (const std::string& name : {std::string("../secret"), std::string("Config/../../secret"),
                                    std::string("Config/../Config/inside"), (base / "secret").string(),
                                    std::string("")}) {
        EXPECT_EQ(Assets::LoadText(name), std::nullopt) << name;
    }
}

TEST_F(AssetsTest, AnExplicitRootWinsAndClearingItSearchesAgain) {
    EXPECT_EQ(Assets::Root(), root);

    Assets::SetRoot({});
    const std::vector<fs::path> searched = Assets::SearchPath();
    const fs::path executable = fs::read_symlink("/proc/self/exe");
    EXPECT_EQ(searched, (std::vector<fs::path>{executable.parent_path() / "assets",
                                               executable.parent_path().parent_path() / "assets",
                                               fs::path(ISLEFORGE_SOURCE_ASSETS)}));
    // Stays empty if no searched folder exists, and Root() is then expected to be empty too.
    fs::path firstFound;
    for (const fs::path& folder : searched) {
        if (fs::is_directory(folder)) {
            firstFound = folder;
            break;
        }
    }
    EXPECT_EQ(Assets::Root(), firstFound);
    EXPECT_TRUE(Assets::LoadText("Localization/terms").has_value());
}

}  // namespace

namespace {

// What a broken install or a prank leaves where a data file belongs: read as absent at once,
// never waited on, never read without end.
TEST_F(AssetsTest, AFifoOrAHugeFileReadsAsAbsentWithoutBlocking) {
    // The FIFO takes the bare name, which is tried first. Opening one for reading normally waits
    // for a writer, so a plain open would hang here.
    ASSERT_EQ(::mkfifo((root / "Config").c_str(), 0644), 0);
    EXPECT_FALSE(Assets::LoadText("Config").has_value());

    // One byte more than 64 MiB, 67,108,865 in all. The later table.txt shows that an oversized
    // .json is passed over and the next extension still gets its turn.
    Write(root / "table.json", std::string((std::size_t{64} << 20) + 1, ' '));
    EXPECT_FALSE(Assets::LoadText("table").has_value());
    Write(root / "table.txt", "[1]");
    EXPECT_EQ(Assets::LoadText("table"), "[1]");
}

}  // namespace

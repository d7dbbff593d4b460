#include "Data/RequiredAssets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "ConfigTablesTest.h"
#include "engine/assets/Assets.h"
#include "engine/json/Json.h"

namespace {

namespace fs = std::filesystem;

// A copy of the real assets in a folder of its own, set as the assets root for one test. The
// check builds the tables, so each check starts with none built, as a new process does.
class RequiredAssets : public testing::Test {
protected:
    RequiredAssets() {
        fs::remove_all(root_);
        fs::copy(ISLEFORGE_SOURCE_ASSETS, root_, fs::copy_options::recursive);
        engine::Assets::SetRoot(root_);
        AllConfigTables::ResetAll();
    }
    ~RequiredAssets() override {
        engine::Assets::SetRoot({});
        AllConfigTables::ResetAll();
        fs::remove_all(root_);
    }
    fs::path File(const std::string& name) const { return root_ / name; }
    void CutShort(const std::string& name) const {
        const auto size = fs::file_size(File(name));
        fs::resize_file(File(name), size / 2);
    }

private:
    fs::path root_ = fs::temp_directory_path() /
                     ("isleforge-assets-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
};

TEST_F(RequiredAssets, TheGamesOwnAssetsAreWhole) { EXPECT_EQ(FindAssetProblems(), std::vector<std::string>{}); }

// The check's build of each table is the one the game's lookups use: the files are not read again.
TEST_F(RequiredAssets, TheCheckBuildsTheTablesTheGameReads) {
    ASSERT_EQ(FindAssetProblems(), std::vector<std::string>{});
    fs::remove_all(File("Config"));
    testing::internal::CaptureStderr();
    EXPECT_EQ(CfgWeapon::Instance().GetTotalCount(), 50);
    EXPECT_GT(CfgBattle::Instance().RowCount(), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(RequiredAssets, EachMissingOrDamagedFileIsNamed) {
    struct Case {
        const char* name;
        std::function<void()> damage;
        std::vector<std::string> problems;
    };
    const std::vector<Case> cases = {
        {"a table missing", [&] { fs::remove(File("Config/cfg_hero.json")); },
         {"Config/cfg_hero is missing or not a readable file"}},
        {"a table cut short", [&] { CutShort("Config/cfg_machine.json"); }, {"Config/cfg_machine does not parse"}},
        {"a table that is not an object", [&] { std::ofstream(File("Config/cfg_tag.json")) << "[1,2]"; },
         {"Config/cfg_tag does not parse"}},
        {"a table that is a folder",
         [&] {
             fs::remove(File("Config/cfg_star.json"));
             fs::create_directory(File("Config/cfg_star.json"));
         },
         {"Config/cfg_star is missing or not a readable file"}},
        {"translations without their languages",
         [&] { std::ofstream(File("Localization/terms.json")) << R"({"terms":{}})"; },
         {"Localization/terms does not parse"}},
        {"the island layout cut short", [&] { CutShort("Islands/island1.json"); }, {"Islands/island1 does not parse"}},
        {"the island layout missing", [&] { fs::remove_all(File("Islands")); },
         {"Islands/island1 is missing or not a readable file"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.damage();
        EXPECT_EQ(FindAssetProblems(), c.problems);
        // Put the real assets back for the next case.
        fs::remove_all(File(""));
        fs::copy(ISLEFORGE_SOURCE_ASSETS, File(""), fs::copy_options::recursive);
        AllConfigTables::ResetAll();
    }
}

TEST_F(RequiredAssets, AnEmptyFolderNamesEveryFile) {
    for (const auto& entry : fs::directory_iterator(File(""))) fs::remove_all(entry.path());
    const auto problems = FindAssetProblems();
    // The 27 tables, the translations and the layout.
    ASSERT_EQ(problems.size(), 29u);
    EXPECT_EQ(problems.front(), "Config/cfg_battle is missing or not a readable file");
    EXPECT_EQ(problems.back(), "Islands/island1 is missing or not a readable file");
}

// The layout is checked without building it: it passes exactly when the parser the island is
// built with reads it as an object.
TEST_F(RequiredAssets, TheIslandLayoutPassesExactlyWhenItParsesAsAnObject) {
    const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    const std::string texts[] = {
        "{}", R"({"stations": [1, {"a": null}]})", "[]", "5", R"("text")", "", "{", R"({"a": 1} x)",
        "{\"a\": " + nested(engine::kMaxJsonDepth - 1) + "}", "{\"a\": " + nested(engine::kMaxJsonDepth) + "}",
        " \n{ \"a\" : true }\t",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 40));
        std::ofstream(File("Islands/island1.json"), std::ios::binary | std::ios::trunc) << text;
        const auto parsed = engine::ParseJson(text);
        const bool object = parsed && parsed->is_object();
        const std::vector<std::string> expected =
            object ? std::vector<std::string>{} : std::vector<std::string>{"Islands/island1 does not parse"};
        EXPECT_EQ(FindAssetProblems(), expected);
    }
}

}  // namespace

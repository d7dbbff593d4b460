// What the build derived beside the programs (the derived_data target) is what this tree's data
// files and code make: a start reads every table and the first island's bake from it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ConfigTablesTest.h"
#include "Data/RequiredAssets.h"
#include "engine/assets/Assets.h"
#include "engine/json/CookedJson.h"
#include "engine/nav/NavBakeCache.h"
#include "engine/nav/NavMesh.h"
#include "engine/storage/DataFolderLayout.h"
#include "support/HomeIslandWorld.h"
#include "support/StorageTestSupport.h"

namespace {

namespace fs = std::filesystem;

class DerivedData : public testing::Test {
protected:
    DerivedData() {
        engine::CookedJson::SetShippedFolder(tables);
        engine::NavBakeCache::SetShippedFolder(bakes);
        engine::CookedJson::SetFolder(cache.path() / engine::data_folder::kCookedFolder);
        engine::NavBakeCache::SetFolder(cache.path() / engine::data_folder::kNavBakeFolder);
        AllConfigTables::ResetAll();
    }
    ~DerivedData() override {
        engine::CookedJson::SetShippedFolder({});
        engine::NavBakeCache::SetShippedFolder({});
        engine::CookedJson::SetFolder({});
        engine::NavBakeCache::SetFolder({});
        AllConfigTables::ResetAll();
    }

    const fs::path tables = engine::Assets::DerivedFolder(engine::data_folder::kCookedFolder);
    const fs::path bakes = engine::Assets::DerivedFolder(engine::data_folder::kNavBakeFolder);
    storage_test::TempFolder cache;
};

TEST_F(DerivedData, AStartReadsTheTablesAndTheIslandBakeTheBuildMade) {
    ASSERT_TRUE(fs::is_directory(tables) && fs::is_directory(bakes)) << "no derived data beside " << tables;
    ASSERT_EQ(FindAssetProblems(), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(cache.path() / engine::data_folder::kCookedFolder)) << "a table was parsed";

    test::World world;
    hometest::OpenIsland(world);
    EXPECT_EQ(engine::NavMesh::layoutsVoxelised(), 0u);
    EXPECT_FALSE(fs::exists(cache.path() / engine::data_folder::kNavBakeFolder)) << "the island was baked";
}

// A build's file the data has moved on from is skipped: the table is parsed and kept in the cache.
TEST_F(DerivedData, ATableChangedSinceTheBuildIsParsedAndKeptInTheCache) {
    ASSERT_TRUE(fs::is_regular_file(tables / "Config" / "cfg_star.cooked")) << "no derived data beside " << tables;
    storage_test::TempFolder root;
    fs::create_directories(root.path() / "Config");
    std::ofstream(root.path() / "Config" / "cfg_star.json", std::ios::binary) << R"({"1": {"id": 1, "exp": 41}})";
    engine::Assets::SetRoot(root.path());
    EXPECT_EQ(CfgStar::Instance().RowCount(), 1);
    EXPECT_EQ(CfgStar::Instance().GetData(1)->exp, 41);
    EXPECT_TRUE(fs::is_regular_file(engine::CookedJson::FileFor(CfgStar::resource)));
    engine::Assets::SetRoot({});
}

}  // namespace

#include "engine/nav/NavBakeCache.h"

#include <gtest/gtest.h>

#include "engine/nav/NavMesh.h"
#include "support/NavTestSupport.h"
#include "support/StorageTestSupport.h"
#include "support/World.h"

namespace {

using engine::NavMesh;
using engine::Vector3;
namespace fs = std::filesystem;

// A ground with a building on it, built in a fresh engine (which keeps no layers in memory) with
// the bake cache in a folder of its own.
class NavBakeCacheTest : public ::testing::Test {
protected:
    void SetUp() override { engine::NavBakeCache::SetFolder(folder.path()); }
    void TearDown() override { engine::NavBakeCache::SetFolder({}); }

    // Voxelisations the load cost; the mesh is checked to be the layout's either way.
    static std::size_t LoadInAFreshEngine(Vector3 buildingAt = Vector3(5, 1, 5)) {
        test::World world;
        world.Build([buildingAt](engine::Scene&) {
            navtest::Ground(Vector3(0, 0, 0), 20, 20);
            navtest::Building(buildingAt, Vector3(2, 2, 2));
        });
        EXPECT_TRUE(navtest::Walkable(Vector3(-5, 0, -5)));
        EXPECT_FALSE(navtest::Walkable(Vector3(buildingAt.x, 0, buildingAt.z))) << "the building's hole";
        EXPECT_FALSE(navtest::Walkable(Vector3(9.8f, 0, 0))) << "the agent's radius from the edge";
        return NavMesh::layoutsVoxelised();
    }

    std::vector<fs::path> KeptFiles() const {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(folder.path())) files.push_back(entry.path());
        return files;
    }

    storage_test::TempFolder folder;
};

TEST_F(NavBakeCacheTest, ALayoutBakedOnceIsReadInTheNextRunAndAnotherLayoutIsBaked) {
    EXPECT_EQ(LoadInAFreshEngine(), 1u);
    ASSERT_EQ(KeptFiles().size(), 1u);
    EXPECT_EQ(KeptFiles().front().extension(), ".navbake");
    EXPECT_EQ(LoadInAFreshEngine(), 0u) << "read from the kept file";
    EXPECT_EQ(LoadInAFreshEngine(Vector3(-5, 1, 5)), 1u) << "a moved building is another layout";
    EXPECT_EQ(KeptFiles().size(), 2u);
}

TEST_F(NavBakeCacheTest, NoFolderKeepsNothing) {
    engine::NavBakeCache::SetFolder({});
    EXPECT_EQ(LoadInAFreshEngine(), 1u);
    EXPECT_EQ(LoadInAFreshEngine(), 1u);
    EXPECT_TRUE(KeptFiles().empty());
}

// Whatever happened to the file, the layout is baked again, and kept anew for the run after.
TEST_F(NavBakeCacheTest, ADamagedOrForeignFileIsBakedAgainAndReplaced) {
    struct Damage {
        const char* name;
        std::function<std::string(const std::string&)> apply;
    };
    const Damage damages[] = {
        {"empty", [](const std::string&) { return std::string(); }},
        {"cut short", [](const std::string& kept) { return kept.substr(0, kept.size() - 9); }},
        {"a byte changed in the layers",
         [](const std::string& kept) {
             std::string changed = kept;
             changed[changed.size() - 40] ^= 0x20;
             return changed;
         }},
        {"another magic", [](const std::string& kept) { return "NAVBAKE0" + kept.substr(8); }},
    };
    EXPECT_EQ(LoadInAFreshEngine(), 1u);
    const fs::path file = KeptFiles().front();
    const std::string kept = storage_test::ReadText(file);
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        storage_test::WriteText(file, damage.apply(kept));
        EXPECT_EQ(LoadInAFreshEngine(), 1u);
        EXPECT_EQ(storage_test::ReadText(file), kept);
        EXPECT_EQ(LoadInAFreshEngine(), 0u);
    }
}

// A file under the layout's name that holds another layout (a hash collision, or a file copied
// over) is not taken for it.
TEST_F(NavBakeCacheTest, AFileOfAnotherLayoutUnderThisName) {
    EXPECT_EQ(LoadInAFreshEngine(Vector3(-5, 1, 5)), 1u);
    const fs::path other = KeptFiles().front();
    EXPECT_EQ(LoadInAFreshEngine(), 1u);
    fs::path mine;
    for (const fs::path& file : KeptFiles())
        if (file != other) mine = file;
    ASSERT_FALSE(mine.empty());
    fs::copy_file(other, mine, fs::copy_options::overwrite_existing);
    EXPECT_EQ(LoadInAFreshEngine(), 1u) << "its own layout is baked, and the checks above hold";
    EXPECT_EQ(LoadInAFreshEngine(), 0u);
}

}  // namespace

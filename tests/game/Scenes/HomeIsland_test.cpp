/*
 * Builds the home island from a saved island counter and checks what stands on it: terrain, season
 * looks, stations and save-owning managers. Each test goes through Open, which saves the counter,
 * builds the scene, applies the scene's season value and steps one frame before handing back the
 * registry. That order matters, because the counter and the season value must be in place before
 * the island's first frame settles what shows.
 */
#include "Scenes/HomeIsland.h"

#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "Home/BattleField.h"
#include "Home/GemMerchant.h"
#include "Home/SmithHouse.h"
#include "Home/Terrain.h"
#include "Managers/BattleManager.h"
#include "Managers/BuildManager.h"
#include "Managers/ClothManager.h"
#include "Managers/DropManager.h"
#include "Managers/EmpireManager.h"
#include "Managers/EngineManager.h"
#include "Managers/FabManager.h"
#include "Managers/HomeManager.h"
#include "Managers/OrderManager.h"
#include "Managers/PartnerManager.h"
#include "Managers/SaveKeys.h"
#include "Managers/SaveOwners.h"
#include "Managers/SettleManager.h"
#include "Managers/TaskManager.h"
#include "Managers/TechManager.h"
#include "Managers/WeaponManager.h"
#include "Managers/Storage.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneObjects.h"
#include "engine/render/Shape.h"
#include "support/World.h"

namespace {

class HomeIslandTest : public ::testing::Test {
protected:
    // The island of the counter, with the registry's scene value of season.
    BuildManager* Open(int circulate, int sceneSeason = 0) {
        SaveKeys::circulate.Save(GameSaveStore(), circulate);
        world.Build([sceneSeason](engine::Scene& scene) {
            engine::GameObject::Create("FabManager")->AddComponent<FabManager>();
            BuildHomeIsland(scene);
            // Written inside the build callback, before the first frame, so that the island starts
            // with it; 0 leaves the season to the counter.
            engine::FindObjectOfType<BuildManager>()->season = sceneSeason;
        });
        world.StepFrames(1);
        return BuildManager::Instance();
    }

    std::vector<int> ShownTerrain(BuildManager* build) {
        std::vector<int> shown;
        // Inactive pieces are fetched too and then filtered by their own flag, so the result lists
        // the shown pieces in hierarchy order, which the exact vector comparisons rely on.
        for (Terrain* piece : build->gameObject()->GetComponentsInChildren<Terrain>(true)) {
            if (piece->gameObject()->activeSelf()) shown.push_back(piece->circulate);
        }
        return shown;
    }

    test::World world;
};

TEST_F(HomeIslandTest, TerrainPiecesAddUpIslandByIsland) {
    EXPECT_EQ(ShownTerrain(Open(0)), std::vector<int>({0}));
    // Counter 2 shows pieces 1 and 2 together, but no longer piece 0, which belongs to the first
    // island alone.
    EXPECT_EQ(ShownTerrain(Open(2)), std::vector<int>({1, 2}));
}

TEST_F(HomeIslandTest, SeasonFollowsTheCounterUnlessTheSceneForcesOne) {
    // Running to 4 covers the wrap: 4 % 4 is season 0 again. The scene's value counts from one, so
    // 3 forces season 2 whatever the counter says.
    for (int counter = 0; counter <= 4; ++counter) {
        EXPECT_EQ(Open(counter)->season, counter % 4) << counter;
        EXPECT_EQ(Open(counter, 3)->season, 2) << counter;
    }
}

TEST_F(HomeIslandTest, OnlyTheSeasonsLandAndLooksShow) {
    BuildManager* build = Open(1);
    ASSERT_EQ(build->seaonLands.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(build->seaonLands[i]->activeSelf(), i == 1) << i;
    // The smith house's body carries its four season looks.
    engine::GameObject* smith = build->smithHouse->body.get();
    ASSERT_NE(smith, nullptr);
    ASSERT_EQ(smith->childCount(), 4);
    for (int i = 0; i < 4; ++i) {
        // Child order is season order: with counter 1 only child 1 is active, yet the hidden looks
        // must carry a shape as well.
        EXPECT_EQ(smith->GetChild(i)->activeSelf(), i == 1) << i;
        EXPECT_NE(smith->GetChild(i)->GetComponent<engine::Shape>(), nullptr);
    }
}

TEST_F(HomeIslandTest, TheRegistryFindsItsStations) {
    BuildManager* build = Open(0);
    EXPECT_TRUE(build->smithHouse);
    EXPECT_TRUE(build->battleField);
    EXPECT_TRUE(build->gemMerchant);
    // Every station of the layout stands with a look, under the registry.
    int machines = 0;
    for (int i = 0; i < build->gameObject()->childCount(); ++i) {
        const std::string name = build->gameObject()->GetChild(i)->name();
        if (name.rfind("RefineMachine", 0) == 0) ++machines;
    }
    EXPECT_EQ(machines, 14);
}

// The save loads into these; one missing would lose its group at the next save.
TEST_F(HomeIslandTest, EachManagerTheSaveHoldsStandsOnceUnderItsName) {
    Open(0);
    // The fold runs the inner lambda once per owner entry, taking the manager type from the entry
    // itself. A failed ASSERT leaves only that inner call, so the remaining owners are still
    // checked.
    std::apply(
        [](const auto&... owners) {
            (
                [](const auto& owner) {
                    using Manager = typename std::decay_t<decltype(owner)>::Type;
                    // Inactive objects are searched too, so a hidden duplicate also breaks the
                    // count of one.
                    const std::vector<Manager*> found = engine::FindObjectsOfType<Manager>(true);
                    ASSERT_EQ(found.size(), 1u) << owner.name;
                    EXPECT_EQ(found[0]->gameObject()->name(), owner.name);
                }(owners),
                ...);
        },
        save_binding::kSceneOwners);
}

TEST_F(HomeIslandTest, TheGemMerchantStandsFromStarLevelThree) {
    BuildManager* build = Open(0);
    // The registry still holds the merchant while its object is switched off, so the stand can be
    // reached before it is shown.
    EXPECT_FALSE(build->gemMerchant->gameObject()->activeSelf());
}

}  // namespace

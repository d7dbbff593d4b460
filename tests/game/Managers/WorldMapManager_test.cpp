/*
 * Plays a trip between islands in a small built scene and checks it against the clock: which
 * marker moves, when the clouds open and close, how the camera follows and which home scene loads.
 * OpenMap saves the island number, then builds the cloud router, the map and its markers; after
 * that the tests step time or call GoNextScene themselves. Island numbers start at 1 and marker
 * indexes at 0, so island n stands at marks[n - 1], at x = 10 * (n - 1).
 */
#include "Managers/WorldMapManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "Controller/CameraMapController.h"
#include "Managers/LayerHomeManager.h"
#include "Managers/SaveKeys.h"
#include "Managers/Storage.h"
#include "Scenes/TransitionCovers.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiBuilder.h"
#include "support/GameSceneTest.h"

namespace {

class WorldMapManagerTest : public gametest::GameSceneTest {
protected:
    WorldMapManagerTest() {
        // Empty builders are enough here: a load can finish and be recognised by its scene name
        // without an island being built.
        for (const char* name : {"Home1", "Home2", "Home3"}) scenes().Register(name, [](engine::Scene&) {});
    }

    // A map of nine island markers ten units apart, and the router of its clouds.
    void OpenMap(int circulate, const std::function<void()>& extra = {}) {
        // Saved ahead of the build, so the number is already in the store when the map component
        // comes to life.
        SaveKeys::circulate.Save(GameSaveStore(), circulate);
        world.Build([this, extra](engine::Scene&) {
            if (extra) extra();
            engine::GameObject* routerObject = engine::ui::Canvas("LayerHomeManager").Build(nullptr).root();
            routerObject->AddComponent<LayerHomeManager>()->cloudLayer = BuildCloudLayer(routerObject);
            map = engine::GameObject::Create("WorldMap")->AddComponent<WorldMapManager>();
            // No transition uses the trigger, so once set it stays set and GetBool can still find
            // it after the trip.
            auto markerAnimation = engine::AnimatorController::Builder().Trigger("Idle").State("Stand", 1.f).Build();
            for (int k = 0; k < 9; ++k) {
                engine::GameObject* marker = engine::GameObject::Create("Mark" + std::to_string(k));
                marker->transform()->set_position(engine::Vector3(10.f * k, 0, 0));
                marker->AddComponent<engine::Animator>()->set_controller(markerAnimation);
                // Hidden from the start, so a marker found active later was switched on by the
                // map.
                marker->SetActive(false);
                map->marks.emplace_back(marker->transform());
            }
        });
    }
    bool CloudsUp() { return LayerHomeManager::Instance()->cloudLayer->gameObject()->activeSelf(); }

    WorldMapManager* map = nullptr;
};

TEST_F(WorldMapManagerTest, TheMarkerOfTheIslandLeftTravelsToTheNextOneAndTheNextIslandLoads) {
    OpenMap(2);
    world.StepFrames(1);
    EXPECT_TRUE(CloudsUp()) << "the clouds part";
    // Island 2 is marks[1] at x 10; the trip ends at x 20, where island 3 stands.
    engine::Transform* marker = map->marks[1].get();

    world.Step(1.f);
    EXPECT_FALSE(marker->gameObject()->activeSelf());
    world.Step(0.2f);
    EXPECT_TRUE(marker->gameObject()->activeSelf());
    EXPECT_EQ(marker->position(), engine::Vector3(10, 0, 0));
    world.Step(1.7f);
    EXPECT_LT(engine::Vector3::Distance(marker->position(), engine::Vector3(20, 0, 0)), 0.01f);
    EXPECT_TRUE(marker->gameObject()->GetComponent<engine::Animator>()->GetBool("Idle"));

    world.Step(0.9f);
    EXPECT_FALSE(CloudsUp());
    world.Step(0.2f);
    EXPECT_TRUE(CloudsUp()) << "the clouds gather a second later";
    // About 4.8 s in, the load must not have happened yet.
    world.Step(0.8f);
    EXPECT_EQ(ActiveScene(), "Test");
    EXPECT_GT(StepUntilScene("Home2", 6), 0);
}

TEST_F(WorldMapManagerTest, TheCameraLooksAtTheIslandLeftClosesInAndFollowsTheMarkerToTheNext) {
    CameraMapController* camera = nullptr;
    OpenMap(3, [&] {
        engine::GameObject* object = engine::GameObject::Create("Map Camera");
        object->set_tag("MainCamera");
        object->transform()->set_position(engine::Vector3(85, 20, -10));  // marker 8 stands at x 80
        object->AddComponent<engine::Camera>();
        camera = object->AddComponent<CameraMapController>();
    });
    world.StepFrames(2);
    // The offset comes from the last marker: (85, 20, -10) minus (80, 0, 0). Over island 3 at x 20
    // the camera therefore stands at x 25.
    const engine::Vector3 offset(5, 20, -10);
    EXPECT_EQ(camera->delta, offset);
    EXPECT_LT(engine::Vector3::Distance(camera->transform()->position(), engine::Vector3(20, 0, 0) + offset), 0.01f)
        << "on the island left at once";
    EXPECT_FLOAT_EQ(camera->targetScale, 45.f);
    world.Step(0.5f);
    EXPECT_FLOAT_EQ(camera->targetScale, WorldMapManager::kTargetScale);
    world.Step(1.3f);
    EXPECT_LT(engine::Vector3::Distance(camera->transform()->position(), engine::Vector3(20, 0, 0) + offset), 0.01f);
    // At about 2.4 s the camera must be strictly between x 25 and x 35, which a jump would fail;
    // by 3 s it must have arrived at 35.
    world.Step(0.6f);
    const float halfway = camera->transform()->position().x;
    EXPECT_GT(halfway, 20.f + offset.x);
    EXPECT_LT(halfway, 30.f + offset.x) << "it moves over the second";
    world.Step(0.6f);
    EXPECT_LT(engine::Vector3::Distance(camera->transform()->position(), engine::Vector3(30, 0, 0) + offset), 0.01f);
}

struct NextIsland {
    int circulate;
    const char* scene;

    friend void PrintTo(const NextIsland& n, std::ostream* os) { *os << "circulate " << n.circulate; }
};

// The base fixture is already a gtest test class, so only the parameter interface is added.
class WorldMapNextIslandTest : public WorldMapManagerTest, public ::testing::WithParamInterface<NextIsland> {};

TEST_P(WorldMapNextIslandTest, GoNextSceneLoadsTheHomeSceneOfTheIslandNumberTwoSecondsLater) {
    OpenMap(0);
    world.StepFrames(1);
    map->GoNextScene(GetParam().circulate);
    world.Step(1.9f);
    EXPECT_EQ(ActiveScene(), "Test");
    EXPECT_GT(StepUntilScene(GetParam().scene, 6), 0);
}

// Both ends of a range are tried: 2 and 4 give Home2, 5 and 8 give Home3.
INSTANTIATE_TEST_SUITE_P(Islands, WorldMapNextIslandTest,
                         ::testing::Values(NextIsland{1, "Home1"}, NextIsland{2, "Home2"}, NextIsland{4, "Home2"},
                                           NextIsland{5, "Home3"}, NextIsland{8, "Home3"}));

}  // namespace

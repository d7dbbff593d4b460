// The world-map scene, built as the game builds it: its camera starts over the island left and
// follows the marker to the next island, whose home scene then loads.
#include <gtest/gtest.h>

#include "Controller/CameraMapController.h"
#include "support/GameSceneTest.h"
#include "Managers/SaveKeys.h"
#include "Managers/Storage.h"
#include "Managers/WorldMapManager.h"
#include "Scenes/SceneNames.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace {

class WorldMapSceneTest : public gametest::GameSceneTest {};

TEST_F(WorldMapSceneTest, TheCameraGoesFromTheIslandLeftToTheNextAndTheHomeSceneLoads) {
    SaveKeys::circulate.Save(GameSaveStore(), 2);
    Open(SceneNames::worldMap);
    world.StepFrames(2);
    WorldMapManager* map = WorldMapManager::Instance();
    auto* camera = engine::Camera::main()->gameObject()->GetComponent<CameraMapController>();
    ASSERT_NE(camera, nullptr);
    const auto over = [&](int mark) {
        return engine::Vector3::Distance(camera->transform()->position(), map->marks[static_cast<std::size_t>(mark)]->position() + camera->delta);
    };
    EXPECT_LT(over(1), 0.01f);
    world.Step(3.f);
    EXPECT_LT(over(2), 0.01f);
    EXPECT_GT(StepUntilScene("Home2", 3 * 30), 0);
}

}  // namespace

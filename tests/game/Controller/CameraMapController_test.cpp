/*
 * These tests drive the map camera frame by frame. The fixture puts the controller on the same
 * object as a camera and places an island at (8, 0, 5); each test then sets a target and checks
 * the camera after a known span of time.
 */
#include "Controller/CameraMapController.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "support/World.h"

using engine::Vector3;

namespace {

class CameraMapControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Build([&](engine::Scene&) {
            engine::GameObject* object = engine::GameObject::Create("Map Camera");
            camera = object->AddComponent<engine::Camera>();
            camera->fieldOfView = 45;
            controller = object->AddComponent<CameraMapController>();
            controller->delta = Vector3(0, 20, -12);
            place = engine::GameObject::Create("Island")->transform();
            place->set_position(Vector3(8, 0, 5));
        });
        // The first frame runs before any test body, so the controller has started and holds its
        // camera before a target is set.
        world.StepFrames(1);
    }

    test::World world;
    engine::Camera* camera = nullptr;
    CameraMapController* controller = nullptr;
    engine::Transform* place = nullptr;
};

TEST_F(CameraMapControllerTest, TheFieldOfViewEasesByTheFixedStepAndStopsAtItsTarget) {
    EXPECT_EQ(controller->cam.get(), camera);
    controller->targetScale = 34;
    world.StepFrames(1);
    EXPECT_NEAR(camera->fieldOfView, 45 - 18 * engine::Time::fixedDeltaTime(), 1e-4f);
    // Going from 45 to 34 at 18 degrees a second takes about 0.61 s, so two seconds also show that
    // it does not overshoot.
    world.Step(2.f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 34);
}

TEST_F(CameraMapControllerTest, WatchingAPlaceMovesTheCameraToItsOffsetInTheGivenTime) {
    controller->WatchTarget(*place, 1.f);
    world.Step(0.5f);
    EXPECT_NE(controller->transform()->position(), place->position() + controller->delta);
    world.Step(0.6f);
    const Vector3 at = controller->transform()->position();
    // (8, 0, 5) plus the offset (0, 20, -12) is (8, 20, -7), reached here after 1.1 s of a one
    // second move.
    const Vector3 expected = place->position() + controller->delta;
    EXPECT_NEAR(at.x, expected.x, 1e-3f);
    EXPECT_NEAR(at.y, expected.y, 1e-3f);
    EXPECT_NEAR(at.z, expected.z, 1e-3f);
}

}  // namespace

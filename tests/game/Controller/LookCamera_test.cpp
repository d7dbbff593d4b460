/*
 * These tests check that a sign turns to face the main camera, once at the start or again in each
 * frame. The fixture tags a camera as the main one, adds a sign and runs one frame; the bool
 * parameter becomes isUpdate and decides what is expected after the camera turns.
 */
#include "Controller/LookCamera.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "support/World.h"

using engine::Vector3;

namespace {

// Facing means looking against the camera's own direction, which makes the dot product of the two
// unit vectors 1.
void ExpectFacing(const engine::Transform& sign, const engine::Transform& camera, bool facing) {
    const float alignment = Vector3::Dot(sign.forward(), -camera.forward());
    if (facing) {
        EXPECT_NEAR(alignment, 1.f, 1e-4f);
    } else {
        EXPECT_LT(alignment, 0.99f);
    }
}

class LookCameraTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        world.Build([&](engine::Scene&) {
            engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
            cameraObject->set_tag("MainCamera");
            cameraObject->transform()->set_position(Vector3(0, 14, -9));
            cameraObject->transform()->LookAt(Vector3::zero());
            cameraObject->AddComponent<engine::Camera>();
            camera = cameraObject->transform();
            sign = engine::GameObject::Create("Sign")->AddComponent<LookCamera>();
            sign->isUpdate = GetParam();
        });
        world.StepFrames(1);
    }

    test::World world;
    engine::Transform* camera = nullptr;
    LookCamera* sign = nullptr;
};

TEST_P(LookCameraTest, FacesTheMainCameraAtStartAndKeepsFacingItOnlyWhenUpdating) {
    EXPECT_EQ(sign->cam.get(), camera);
    ExpectFacing(*sign->transform(), *camera, true);
    // Turning from the origin to (10, 0, 0) brings the alignment of a sign that stays put down to
    // about 0.86, well under the 0.99 limit.
    camera->LookAt(Vector3(10, 0, 0));
    world.StepFrames(1);
    ExpectFacing(*sign->transform(), *camera, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Updating, LookCameraTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "EveryFrame" : "OnlyAtStart"; });

}  // namespace

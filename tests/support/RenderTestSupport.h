// Shared set-up of the render tests: a portrait screen and cameras placed by position and angles.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace test {

inline engine::Camera* MakeCamera(const engine::Vector3& position, const engine::Vector3& eulerDegrees,
                                  bool orthographic, const std::string& tag = "MainCamera") {
    engine::GameObject* o = engine::GameObject::Create("Camera");
    o->set_tag(tag);
    o->transform()->set_position(position);
    o->transform()->set_eulerAngles(eulerDegrees);
    engine::Camera* camera = o->AddComponent<engine::Camera>();
    camera->orthographic = orthographic;
    return camera;
}

inline void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Keeps the headless screen size for the test and puts it back afterwards.
class PortraitScreen {
public:
    PortraitScreen() { engine::Screen::SetSize(1080, 1920); }
    ~PortraitScreen() { engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight); }
};

}  // namespace test

// Shared set-up of the render tests: a portrait screen and cameras placed by position and angles.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Screen.h"

namespace test {

inline bool Inside(const engine::Vector2& p, const engine::Vector2& a, const engine::Vector2& b, const engine::Vector2& c) {
    auto side = [&](const engine::Vector2& u, const engine::Vector2& v) {
        return (v.x - u.x) * (p.y - u.y) - (v.y - u.y) * (p.x - u.x);
    };
    float d1 = side(a, b), d2 = side(b, c), d3 = side(c, a);
    return !((d1 < 0 || d2 < 0 || d3 < 0) && (d1 > 0 || d2 > 0 || d3 > 0));
}

// The colour of the last triangle drawn over the point, none when nothing covers it.
inline std::optional<engine::Color> ColourAt(const engine::DrawList& list, const engine::Vector2& point) {
    std::optional<engine::Color> found;
    const auto& v = list.vertices();
    for (std::size_t i = 0; i + 2 < v.size(); i += 3)
        if (Inside(point, v[i].position, v[i + 1].position, v[i + 2].position)) found = v[i].color;
    return found;
}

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

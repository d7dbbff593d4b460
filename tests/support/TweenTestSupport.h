// Shared by the tween tests: a headless world with objects to move, and value comparisons that
// print what they saw.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/DOTween.h"
#include "support/World.h"

namespace tween_test {

// Measures straight-line distance, not each axis: being off by 0.0008 in both x and y is about
// 0.00113 away and fails the default 0.001. A NaN coordinate fails too, since its comparison is
// false.
inline ::testing::AssertionResult Near(engine::Vector3 actual, engine::Vector3 expected, float tolerance = 1e-3f) {
    if (engine::Vector3::Distance(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z
                                         << ") is not within " << tolerance << " of (" << expected.x << ", "
                                         << expected.y << ", " << expected.z << ")";
}

inline ::testing::AssertionResult Near(engine::Quaternion actual, engine::Quaternion expected,
                                       float toleranceDegrees = 0.05f) {
    // The angle between the two rotations decides, because different Euler triples can describe
    // the same rotation; the Euler angles below only make the failure message readable.
    const float angle = engine::Quaternion::Angle(actual, expected);
    if (angle <= toleranceDegrees) return ::testing::AssertionSuccess();
    const engine::Vector3 e = actual.eulerAngles();
    return ::testing::AssertionFailure() << "rotation with euler (" << e.x << ", " << e.y << ", " << e.z << ") is "
                                         << angle << " degrees away";
}

// What fired, and in which frame.
using EventLog = std::vector<std::pair<std::string, int>>;

// Base for tests that move objects in a world and check when callbacks fire: Record makes the
// callbacks, and `log` collects them in the order they ran.
class TweenFixture : public ::testing::Test {
protected:
    engine::Transform* Spawn(engine::Vector3 at = engine::Vector3::zero(), engine::GameObject* parent = nullptr) {
        engine::GameObject* object = engine::GameObject::Create("Mover", parent);
        object->transform()->set_position(at);
        return object->transform();
    }

    std::function<void()> Record(std::string name) {
        // The frame is read when the callback fires, not when Record is called. The callback holds
        // the fixture's `this`, so it must not run after the fixture is gone.
        return [this, name] { log.emplace_back(name, engine::Time::frameCount()); };
    }

    test::World world;
    EventLog log;
};

}  // namespace tween_test

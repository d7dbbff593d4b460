#include "Tools/WalkTest.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "support/World.h"

namespace {

using engine::Vector3;

void Feed(engine::InputEvent::Type type, engine::Key key) {
    engine::InputEvent event;
    event.type = type;
    event.key = key;
    engine::Input::Feed(event);
}

TEST(WalkTest, TheKeysWalkItAtItsSpeedTheStepTakenInItsOwnSpace) {
    // Turned a quarter to the right, its forward is +x and its right -z; the step built from them
    // is turned once more as it is applied.
    struct Case {
        engine::Key key;
        Vector3 direction;
    };
    const Case cases[] = {
        {engine::Key::Up, Vector3(0, 0, 1)},
        {engine::Key::Down, Vector3(0, 0, -1)},
        {engine::Key::Right, Vector3(1, 0, 0)},
        {engine::Key::A, Vector3(-1, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.key));
        test::World world;
        WalkTest* walker = nullptr;
        world.Build([&](engine::Scene&) {
            engine::GameObject* object = engine::GameObject::Create("Walker");
            object->transform()->SetPositionAndRotation(Vector3(1, 0, 1), engine::Quaternion::Euler(0, 90, 0));
            walker = object->AddComponent<WalkTest>();
        });
        world.StepFrames(1);
        EXPECT_FLOAT_EQ(walker->transform()->position().x, 1);
        Feed(engine::InputEvent::Type::KeyDown, c.key);
        world.Step(0.5f);  // the axis is at full tilt after a third of a second
        const Vector3 from = walker->transform()->position();
        world.Step(1.f);
        const Vector3 moved = walker->transform()->position() - from;
        EXPECT_NEAR(moved.x, 10 * c.direction.x, 1e-3);
        EXPECT_NEAR(moved.y, 0, 1e-3);
        EXPECT_NEAR(moved.z, 10 * c.direction.z, 1e-3);
        Feed(engine::InputEvent::Type::KeyUp, c.key);
    }
}

}  // namespace

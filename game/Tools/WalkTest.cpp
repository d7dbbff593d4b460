/*
 * Turns the two input axes into one displacement a frame, scaled by the frame's time so that
 * walking speed does not depend on frame rate.
 */
#include "Tools/WalkTest.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

void WalkTest::Update() {
    const float vertical = engine::Input::GetAxis("Vertical");
    const float horizontal = engine::Input::GetAxis("Horizontal");
    const engine::Vector3 step =
        (transform()->forward() * -vertical - transform()->right() * horizontal) * (speed * engine::Time::deltaTime());
    transform()->Translate(step);
}

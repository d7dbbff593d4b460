/*
 * Runs the engine's Input statics through whole frames of a test world and checks what game code
 * would read after them. Each test queues events with Input::Feed, steps the world so that a frame
 * takes them in, then queries axes, keys, mouse or touches. Feed and StepFrames must come in that
 * order, because a query made straight after Feed still sees the previous frame. Input is reached
 * only through static calls, so the fixture's World is the sole object that the tests hold.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/World.h"

namespace {

using engine::Input;
using engine::InputEvent;
using engine::Key;
using engine::TouchPhase;
using engine::Vector2;

InputEvent KeyEvent(Key key, bool down) {
    InputEvent e;
    e.type = down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
    e.key = key;
    return e;
}

// The id defaults to 0, the pointer that the tests also read back as mouse button 0. A second
// finger needs an id of its own to be tracked apart.
InputEvent PointerEvent(InputEvent::Type type, Vector2 position, int id = 0) {
    InputEvent e;
    e.type = type;
    e.position = position;
    e.pointerId = id;
    return e;
}

class InputTest : public ::testing::Test {
protected:
    test::World world;  // frames of 1/30 s: an axis moves 0.1 a frame
};

struct AxisCase {
    const char* name;
    Key key;
    const char* axis;
    float direction;
    // GoogleTest finds this by argument-dependent lookup and prints the case name in failures
    // instead of the raw bytes of the struct.
    friend void PrintTo(const AxisCase& c, std::ostream* os) { *os << c.name; }
};

class InputKeyboardAxis : public InputTest, public ::testing::WithParamInterface<AxisCase> {};

TEST_P(InputKeyboardAxis, RisesWhileHeldAndFallsBackWhenReleased) {
    const AxisCase& c = GetParam();
    Input::Feed(KeyEvent(c.key, true));
    world.StepFrames(1);
    EXPECT_NEAR(Input::GetAxis(c.axis), 0.1f * c.direction, 1e-4f);
    EXPECT_EQ(Input::GetAxisRaw(c.axis), c.direction);
    // Five frames held in all, so the axis stands at 5 x 0.1 = 0.5.
    world.StepFrames(4);
    EXPECT_NEAR(Input::GetAxis(c.axis), 0.5f * c.direction, 1e-4f);
    // Fifteen steps of 0.1 would reach 1.5, so this checks the clamp. The comparison is exact
    // because a settled axis must equal the direction and not merely come near it.
    world.StepFrames(10);
    EXPECT_EQ(Input::GetAxis(c.axis), c.direction) << "held keys settle at full tilt";

    Input::Feed(KeyEvent(c.key, false));
    // Release starts a fall at the same rate, 1 - 3 x 0.1 = 0.7, while the raw axis drops to 0 at
    // once.
    world.StepFrames(3);
    EXPECT_NEAR(Input::GetAxis(c.axis), 0.7f * c.direction, 1e-4f);
    EXPECT_EQ(Input::GetAxisRaw(c.axis), 0);
    world.StepFrames(10);
    EXPECT_EQ(Input::GetAxis(c.axis), 0);
}

INSTANTIATE_TEST_SUITE_P(Input, InputKeyboardAxis,
                         ::testing::Values(AxisCase{"RightArrow", Key::Right, "Horizontal", 1},
                                           AxisCase{"A", Key::A, "Horizontal", -1},
                                           AxisCase{"W", Key::W, "Vertical", 1},
                                           AxisCase{"DownArrow", Key::Down, "Vertical", -1}),
                         [](const ::testing::TestParamInfo<AxisCase>& info) { return std::string(info.param.name); });

TEST_F(InputTest, AxisSnapsToRestWhenTheDirectionReverses) {
    Input::Feed(KeyEvent(Key::D, true));
    world.StepFrames(5);
    Input::Feed(KeyEvent(Key::D, false));
    // Both events fall in the same frame, so the axis goes straight from 0.5 to the other side.
    // Without the snap to zero it would read 0.5 - 0.1 = 0.4 instead of -0.1.
    Input::Feed(KeyEvent(Key::Left, true));
    world.StepFrames(1);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.1f, 1e-4f);
}

TEST_F(InputTest, OpposingKeysCancelAndOtherAxesReadZero) {
    Input::Feed(KeyEvent(Key::Up, true));
    world.StepFrames(5);
    // Up stays held, so the two directions sum to 0. That counts as rest, not as a reversal: the
    // axis eases from 0.5 to 0.4 and doesn't snap.
    Input::Feed(KeyEvent(Key::S, true));
    world.StepFrames(1);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0);
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0.4f, 1e-4f);
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0);
}

TEST_F(InputTest, KeyEdgesLastOneFrameAndEventsWaitForTheNextFrame) {
    Input::Feed(KeyEvent(Key::Space, true));
    EXPECT_FALSE(Input::GetKey(Key::Space)) << "fed events apply at the next frame";
    world.StepFrames(1);
    EXPECT_TRUE(Input::GetKeyDown(Key::Space));
    EXPECT_TRUE(Input::GetKey(Key::Space));
    EXPECT_TRUE(Input::anyKey());
    world.StepFrames(1);
    EXPECT_FALSE(Input::GetKeyDown(Key::Space));
    EXPECT_TRUE(Input::GetKey(Key::Space));
    // The release is queued while the key still counts as held; the up edge shows only after the
    // next step.
    Input::Feed(KeyEvent(Key::Space, false));
    world.StepFrames(1);
    EXPECT_TRUE(Input::GetKeyUp(Key::Space));
    EXPECT_FALSE(Input::GetKey(Key::Space));
    world.StepFrames(1);
    EXPECT_FALSE(Input::GetKeyUp(Key::Space));
}

TEST_F(InputTest, PointerIsTheMouseAndATouchThroughItsPhases) {
    Input::Feed(PointerEvent(InputEvent::Type::PointerDown, {100, 200}));
    world.StepFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButton(1));
    EXPECT_EQ(Input::mousePosition(), engine::Vector3(100, 200, 0));
    // An assertion that ends the test is needed here, since GetTouch throws for an index with no
    // touch.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

    Input::Feed(PointerEvent(InputEvent::Type::PointerMove, {130, 190}));
    world.StepFrames(1);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The delta is measured from the previous frame's position: 130 - 100 = 30 and 190 - 200 =
    // -10.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(30, -10));

    // A frame without a move event turns the touch Stationary; the finger is still down.
    world.StepFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    Input::Feed(PointerEvent(InputEvent::Type::PointerUp, {130, 190}));
    world.StepFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    // An ended touch stays listed for one frame so that its Ended phase can be seen, and is gone
    // in the frame after.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    world.StepFrames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
}

TEST_F(InputTest, TwoFingersAreTrackedApartAndATapWithinOneFrameShowsBothEdges) {
    Input::Feed(PointerEvent(InputEvent::Type::PointerDown, {10, 10}, 0));
    Input::Feed(PointerEvent(InputEvent::Type::PointerDown, {500, 500}, 1));
    world.StepFrames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).position, Vector2(500, 500));

    Input::Feed(PointerEvent(InputEvent::Type::PointerUp, {500, 500}, 1));
    Input::Feed(PointerEvent(InputEvent::Type::PointerUp, {10, 10}, 0));
    // Finger 0 lifts, presses again and lifts, all in one frame. The button must report both edges
    // and yet not be held, so edges have to be collected per event rather than by comparing the
    // state at the two ends of the frame.
    Input::Feed(PointerEvent(InputEvent::Type::PointerDown, {40, 40}, 0));
    Input::Feed(PointerEvent(InputEvent::Type::PointerUp, {40, 40}, 0));
    world.StepFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), engine::Vector3(40, 40, 0));
}

TEST_F(InputTest, WheelAddsUpWithinAFrame) {
    InputEvent wheel;
    wheel.type = InputEvent::Type::Wheel;
    wheel.wheel = Vector2(0, 1);
    Input::Feed(wheel);
    Input::Feed(wheel);
    world.StepFrames(1);
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 2));
    // The scroll delta belongs to a single frame and returns to zero when no wheel event arrives.
    world.StepFrames(1);
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 0));
}

}  // namespace

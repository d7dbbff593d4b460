/*
 * Feeds pointer events to a joystick on a HUD canvas and checks what it reads and where its parts
 * stand on the screen. A press brings the base under the finger, a drag is read as the offset from
 * the press in base radii, and letting go or disabling the stick sets the reading to zero and
 * sends the base back to rest. The fixture notes the resting centre and the radius before a test
 * begins, and runs one frame after each event so that it is handled before the next check. A shop
 * button on the same canvas shows that other presses still get through.
 */
#include "UI/Joystick.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasSpace.h"
#include "engine/ui/UiBuilder.h"
#include "support/UiDriver.h"
#include "support/World.h"

namespace {

using engine::InputEvent;
using engine::Vector2;
namespace ui = engine::ui;

constexpr const char* kBase = "HUD/Joystick/Background";
constexpr const char* kKnob = "HUD/Joystick/Background/Handle";

class JoystickTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Build([&](engine::Scene&) {
            ui::Built hud = ui::Canvas("HUD")
                                .Child(ui::Button("btnShop").Anchor(ui::TopRight).At(-100, -100).Size(160, 160).OnClick(
                                    [this] { ++shopPresses; }))
                                .Build(nullptr);
            stick = BuildJoystick(hud.root());
        });
        // A frame has to run before the resting centre and the radius are measured, since later
        // positions are compared with them or scaled by them.
        world.StepFrames(1);
        rest = *test::UiDriver::ScreenCentreOf(kBase);
        const auto base = engine::CanvasSpace::ScreenRect(*stick->background);
        ASSERT_TRUE(base.has_value());
        // The radius is half the base's width on the screen, so it is in the same units as the fed
        // positions.
        radius = base->width / 2;
    }

    // Only hands the event to the input system. Down, MoveTo and Up each step a frame afterwards,
    // and without that the stick would not have seen the event yet.
    static void Feed(InputEvent::Type type, int finger, Vector2 at) {
        InputEvent event;
        event.type = type;
        event.pointerId = finger;
        event.position = at;
        engine::Input::Feed(event);
    }
    void Down(Vector2 at, int finger = 0) {
        Feed(InputEvent::Type::PointerDown, finger, at);
        world.StepFrames(1);
    }
    void MoveTo(Vector2 at, int finger = 0) {
        Feed(InputEvent::Type::PointerMove, finger, at);
        world.StepFrames(1);
    }
    void Up(Vector2 at, int finger = 0) {
        Feed(InputEvent::Type::PointerUp, finger, at);
        world.StepFrames(1);
    }
    static Vector2 Centre(const char* path) { return *test::UiDriver::ScreenCentreOf(path); }

    test::World world;
    Joystick* stick = nullptr;
    int shopPresses = 0;
    Vector2 rest;
    float radius = 0;
};

// The tolerance is in screen units and applies to each axis by itself.
void ExpectNear(Vector2 actual, Vector2 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST_F(JoystickTest, PressBringsTheBaseUnderTheFingerAndReadsNothingYet) {
    const Vector2 press(300, 700);
    Down(press);
    EXPECT_TRUE(stick->isHeld());
    ExpectNear(Centre(kBase), press, 0.5f);
    // The knob is centred on the base, so the press alone gives no offset and both axes read
    // exactly zero.
    ExpectNear(Centre(kKnob), press, 0.5f);
    EXPECT_EQ(stick->Horizontal(), 0);
    EXPECT_EQ(stick->Vertical(), 0);
}

struct DragCase {
    const char* name;
    Vector2 offset;  // in base radii
    // The expected reading, which also gives the knob's place in base radii.
    Vector2 expected;

    friend void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }
};

class JoystickDragTest : public JoystickTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(JoystickDragTest, ReadsTheOffsetInBaseRadiiCappedAtTheRim) {
    const DragCase& c = GetParam();
    const Vector2 press(540, 800);
    Down(press);
    // The offset is capped by its length and not axis by axis: (3, 4) has length 5, so it reads
    // (0.6, 0.8) and keeps its direction, where a cap on each axis would give (1, 1).
    MoveTo(press + c.offset * radius);
    EXPECT_NEAR(stick->Horizontal(), c.expected.x, 1e-3f);
    EXPECT_NEAR(stick->Vertical(), c.expected.y, 1e-3f);
    // The knob shows what the stick reads, never beyond the rim.
    ExpectNear(Centre(kKnob), press + c.expected * radius, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(JoystickOffsets, JoystickDragTest,
                         ::testing::Values(DragCase{"HalfRight", {0.5f, 0}, {0.5f, 0}},
                                           DragCase{"QuarterDown", {0, -0.25f}, {0, -0.25f}},
                                           DragCase{"DiagonalInside", {-0.3f, 0.4f}, {-0.3f, 0.4f}},
                                           DragCase{"FarBeyondTheRim", {3, 4}, {0.6f, 0.8f}},
                                           DragCase{"BeyondLeft", {-2, 0}, {-1, 0}}),
                         [](const auto& info) { return info.param.name; });

TEST_F(JoystickTest, FollowsTheFirstPixelsOfADrag) {
    const Vector2 press(540, 800);
    Down(press);
    // A short move must count from its first pixel, so the reading is expected to be 3 / radius
    // and not zero.
    MoveTo(press + Vector2(3, 0));  // well inside the UI's drag threshold
    EXPECT_NEAR(stick->Horizontal(), 3 / radius, 1e-3f);
}

TEST_F(JoystickTest, LettingGoReadsZeroAndTheBaseReturnsToRest) {
    const Vector2 press(200, 500);
    Down(press);
    MoveTo(press + Vector2(radius, 0));
    // The stick must be at full deflection first, so that the zero after letting go is a real
    // change.
    ASSERT_NEAR(stick->Horizontal(), 1, 1e-3f);
    Up(press + Vector2(radius, 0));
    EXPECT_FALSE(stick->isHeld());
    EXPECT_EQ(stick->Horizontal(), 0);
    EXPECT_EQ(stick->Vertical(), 0);
    ExpectNear(Centre(kBase), rest, 0.5f);
    ExpectNear(Centre(kKnob), rest, 0.5f);
}

TEST_F(JoystickTest, ASecondFingerNeitherTakesOverNorEndsTheFirst) {
    const Vector2 press(300, 600);
    Down(press, 0);
    MoveTo(press + Vector2(0, radius / 2), 0);
    // The second finger goes through a whole press, drag and release while the first one holds.
    // Had it taken over, the stick would read to the right with the base under it; had its release
    // counted, the stick would no longer be held.
    Down(Vector2(800, 1200), 1);
    MoveTo(Vector2(800 + radius, 1200), 1);
    Up(Vector2(800 + radius, 1200), 1);
    EXPECT_TRUE(stick->isHeld());
    EXPECT_NEAR(stick->Vertical(), 0.5f, 1e-3f);
    EXPECT_NEAR(stick->Horizontal(), 0, 1e-3f);
    ExpectNear(Centre(kBase), press, 0.5f);
    // Only the release of the finger that began the hold ends it.
    Up(press, 0);
    EXPECT_FALSE(stick->isHeld());
}

TEST_F(JoystickTest, ButtonsOnTheSameCanvasStillTakeTheirPresses) {
    // The driver steps frames through the test's own world, so the press and the joystick run on
    // the same clock.
    test::UiDriver driver(world.engine(), [this](int frames) { world.StepFrames(frames); });
    ASSERT_TRUE(driver.Press("HUD/btnShop"));
    EXPECT_EQ(shopPresses, 1);
    EXPECT_FALSE(stick->isHeld());
    ExpectNear(Centre(kBase), rest, 0.5f);
}

TEST_F(JoystickTest, DisablingWhileHeldLetsGo) {
    const Vector2 press(300, 600);
    Down(press);
    MoveTo(press + Vector2(radius, 0));
    // No release is fed and no frame is run before the checks, so disabling has to clear the
    // reading and the hold at once.
    stick->gameObject()->SetActive(false);
    EXPECT_EQ(stick->Horizontal(), 0);
    EXPECT_FALSE(stick->isHeld());
    stick->gameObject()->SetActive(true);
    // After the stick is enabled again, the base must be back at rest and not where the
    // interrupted press had put it.
    world.StepFrames(1);
    ExpectNear(Centre(kBase), rest, 0.5f);
}

}  // namespace

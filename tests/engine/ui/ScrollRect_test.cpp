/*
 * Drives a vertical scroll view with simulated pointer and wheel input and checks how far its
 * content moves. Each test sets a starting position or a movement mode, feeds input through the
 * driver or directly, steps the world's frames and reads the content's anchored y. That y is 0
 * with the content's top in view and grows to 900 at its bottom. Drags lose their first move to
 * the threshold that starts them, which is why the expected distances are shorter than the
 * pointer's path.
 */
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "support/UiDriver.h"
#include "support/UiTestSupport.h"
#include "support/World.h"

namespace {

using engine::RectTransform;
using engine::ScrollRect;
using engine::Vector2;

// The middle of a 1080 x 1920 screen, which the view covers.
constexpr Vector2 kCentre(540, 960);

// A vertical list: a 400 x 600 view at the screen's centre over content 1500 tall hanging from
// its top, so the content can move up by 900.
class ScrollRectTest : public ::testing::Test {
protected:
    test::World world;
    // Declared after the world because it needs the world's engine. It advances frames through the
    // callback, so a drag or press plays out over real world steps.
    test::UiDriver driver{world.engine(), [this](int frames) { world.StepFrames(frames); }};
    engine::Canvas* canvas = uitest::MakeCanvas("Canvas");
    RectTransform* view = uitest::AddRect("view", canvas->gameObject(), {400, 600});
    RectTransform* content = uitest::AddRect("content", view->gameObject(), {0, 1500});
    ScrollRect* scroll = nullptr;
    std::vector<Vector2> changes;

    void SetUp() override {
        view->gameObject()->AddComponent<engine::Image>()->color = engine::Color::clear();
        // Anchored along the view's top edge with a width delta of 0, the content is as wide as
        // the view. With the pivot at its top, the anchored y equals the distance scrolled.
        content->set_anchorMin(Vector2(0, 1));
        content->set_anchorMax(Vector2(1, 1));
        content->set_pivot(Vector2(0.5f, 1));
        content->set_anchoredPosition(Vector2(0, 0));
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->horizontal = false;
        scroll->onValueChanged.AddListener([this](Vector2 p) { changes.push_back(p); });
    }
    float y() const { return content->anchoredPosition().y; }
};

// The normalized value runs opposite to y: it is 1 - y / 900. So 0 means y = 900, and y = 225
// gives 0.75.
TEST_F(ScrollRectTest, NormalizedPositionMapsTheHiddenLength) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);  // at the top
    scroll->set_verticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(y(), 900);
    scroll->set_verticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(y(), 450);
    content->set_anchoredPosition(Vector2(0, 225));
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.75f);
    // Content no wider than the view sits at 0 across.
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0);
    EXPECT_EQ(scroll->normalizedPosition(), Vector2(0, 0.75f));
}

TEST_F(ScrollRectTest, ClampedStopsAtTheEdges) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    // Ten moves of 150, the first spent on starting the drag, ask for 1350 of movement where 900
    // is available. The drag back asks for the same from 900, so both edges are overrun.
    driver.Drag(kCentre, kCentre + Vector2(0, 1500), 10);
    EXPECT_NEAR(y(), 900, 1e-3f);
    driver.Drag(kCentre, kCentre - Vector2(0, 1500), 10);
    EXPECT_NEAR(y(), 0, 1e-3f);
}

TEST_F(ScrollRectTest, ElasticStretchesPastTheEdgeAndSpringsBack) {
    // With inertia off, what moves the content after the release is the spring alone.
    scroll->inertia = false;
    engine::InputEvent down, move;
    down.type = engine::InputEvent::Type::PointerDown;
    down.position = kCentre;
    engine::Input::Feed(down);
    // The press gets a frame of its own before any movement arrives.
    world.StepFrames(1);
    move.type = engine::InputEvent::Type::PointerMove;
    move.position = kCentre - Vector2(0, 10);  // the drag begins here
    engine::Input::Feed(move);
    move.position = kCentre - Vector2(0, 310);
    engine::Input::Feed(move);
    world.StepFrames(1);
    // Pulled 300 past the top, it gives less than that.
    EXPECT_LT(y(), -50);
    EXPECT_GT(y(), -300);
    float stretched = y();
    // Copied from the last move so that the release happens where the pointer already is.
    engine::InputEvent up = move;
    up.type = engine::InputEvent::Type::PointerUp;
    engine::Input::Feed(up);
    world.StepFrames(3);
    EXPECT_GT(y(), stretched);
    world.Step(1);
    EXPECT_NEAR(y(), 0, 0.5f);
    // An exact zero: the spring has to come to rest, not creep towards the edge with an ever
    // smaller speed.
    EXPECT_EQ(scroll->velocity(), Vector2(0, 0));
}

TEST_F(ScrollRectTest, InertiaDeceleratesByTheRatePerSecond) {
    // Starting at 200 leaves room: the glide covers about 418 and ends near 618, short of the edge
    // at 900, so no clamping or spring affects the result.
    content->set_anchoredPosition(Vector2(0, 200));
    scroll->set_velocity(Vector2(0, 1000));
    world.StepFrames(30);
    EXPECT_NEAR(scroll->velocity().y, 1000 * 0.135f, 1);
    // The distance is the integral of the decaying speed, taken frame by frame.
    float expected = 0, v = 1000;
    for (int i = 0; i < 30; ++i) {
        // The speed decays before it is applied, as in the code under test. Moving first would add
        // about 29 to the sum, far outside the tolerance of 0.5.
        v *= std::pow(0.135f, 1.f / 30);
        expected += v / 30;
    }
    EXPECT_NEAR(y(), 200 + expected, 0.5f);
    EXPECT_FALSE(changes.empty());

    scroll->StopMovement();
    float stopped = y();
    world.StepFrames(5);
    EXPECT_FLOAT_EQ(y(), stopped);
}

TEST_F(ScrollRectTest, ContentFollowsThePointerFromWhereTheDragBegan) {
    scroll->inertia = false;
    // Four moves of 50: the drag begins after the first, so the content moves by the other 150.
    driver.Drag(kCentre, kCentre + Vector2(0, 200), 4);
    EXPECT_FLOAT_EQ(y(), 150);
}

// First half: the content is still moving five frames after the release. Second half: the same
// drag from 300 with inertia off ends within the range and stays exactly where it was let go.
TEST_F(ScrollRectTest, AFlingKeepsMovingAfterTheReleaseUnlessInertiaIsOff) {
    driver.Drag(kCentre, kCentre + Vector2(0, 200), 4);
    float released = y();
    EXPECT_GT(scroll->velocity().y, 0);
    world.StepFrames(5);
    EXPECT_GT(y(), released);

    scroll->inertia = false;
    content->set_anchoredPosition(Vector2(0, 300));
    driver.Drag(kCentre, kCentre + Vector2(0, 200), 4);
    released = y();
    world.StepFrames(5);
    EXPECT_FLOAT_EQ(y(), released);
}

TEST_F(ScrollRectTest, DragsOfCellsScrollAndTapsClickThem) {
    RectTransform* cell = uitest::AddRect("cell", content->gameObject(), {300, 100});
    cell->set_anchorMin(Vector2(0.5f, 1));
    cell->set_anchorMax(Vector2(0.5f, 1));
    // Measured from the content's top, and half of the 600 tall view is 300, so a press at the
    // centre lands on this cell.
    cell->set_anchoredPosition(Vector2(0, -300));  // at the view's centre
    cell->gameObject()->AddComponent<engine::Image>();
    int clicks = 0;
    cell->gameObject()->AddComponent<engine::Button>()->onClick.AddListener([&] { ++clicks; });
    scroll->inertia = false;

    // Four moves of 25, one of them spent on the threshold, scroll by 75. The drag starts and ends
    // on the cell's button yet gives no click, while the press that follows gives one.
    driver.Drag(kCentre, kCentre + Vector2(0, 100), 4);
    EXPECT_FLOAT_EQ(y(), 75);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(driver.Press("Canvas/view/content/cell"));
    EXPECT_EQ(clicks, 1);
}

// The same drag is repeated after enabling the view again, which shows that the first one had no
// effect because of the disabled state.
TEST_F(ScrollRectTest, ADisabledScrollViewTakesNoDrags) {
    scroll->set_enabled(false);
    driver.Drag(kCentre, kCentre + Vector2(0, 200), 4);
    EXPECT_FLOAT_EQ(y(), 0);
    scroll->set_enabled(true);
    scroll->inertia = false;
    driver.Drag(kCentre, kCentre + Vector2(0, 200), 4);
    EXPECT_FLOAT_EQ(y(), 150);
}

TEST_F(ScrollRectTest, TheWheelScrollsWhatIsUnderThePointer) {
    scroll->scrollSensitivity = 40;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    engine::InputEvent move;
    move.type = engine::InputEvent::Type::PointerMove;
    move.position = kCentre;
    // The wheel event below carries no position, so this move is what puts the pointer over the
    // view.
    engine::Input::Feed(move);
    engine::InputEvent wheel;
    wheel.type = engine::InputEvent::Type::Wheel;
    wheel.wheel = Vector2(0, -3);  // turned toward the player: shows what is below
    engine::Input::Feed(wheel);
    world.StepFrames(1);
    // Three notches down times a sensitivity of 40 move the content up by 120.
    EXPECT_FLOAT_EQ(y(), 120);
}

}  // namespace

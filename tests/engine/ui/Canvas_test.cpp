/*
 * Checks how a canvas takes its size and scale from the screen, and how the scaler turns a screen
 * size into one factor. The fixture tests build live objects in a world and compare canvas-unit
 * rectangles with world positions, which for a screen overlay are pixels. A resize travels through
 * the input queue, so it needs a frame step before the canvas shows it. The parameterised cases
 * call the scaler's calculation directly, with no canvas or world.
 */
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/CanvasScaler.h"
#include "support/UiTestSupport.h"
#include "support/World.h"

namespace {

using engine::Canvas;
using engine::CanvasScaler;
using engine::RectTransform;
using engine::Vector2;

class CanvasTest : public ::testing::Test {
protected:
    // Declared ahead of the world, so it is constructed first and destroyed last, outliving every
    // object the world holds.
    uitest::ScreenSizeGuard screenGuard;
    test::World world;
};

TEST_F(CanvasTest, ScaledOverlayCoversTheScreenAndItsWorldSpaceIsPixels) {
    engine::Screen::SetSize(540, 960);
    Canvas* canvas = uitest::MakeCanvas();
    canvas->gameObject()->AddComponent<CanvasScaler>();
    // 540/1080 and 960/1920 are both 0.5, so the match setting cannot affect this result. The
    // rectangle stays at the reference size because the scale, not the size, absorbs the
    // difference.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    uitest::ExpectRect(canvas->rectTransform()->rect(), -540, -960, 1080, 1920);

    RectTransform* corner = uitest::AddRect("corner", canvas->gameObject(), {200, 100});
    corner->set_anchorMin(Vector2(1, 1));
    corner->set_anchorMax(Vector2(1, 1));
    // The offset is in canvas units from the top right corner: the centre is at (1080 - 100, 1920
    // - 50) = (980, 1870), and the 0.5 scale makes that pixel (490, 935).
    corner->set_anchoredPosition(Vector2(-100, -50));
    EXPECT_EQ(uitest::WorldXY(corner), Vector2(490, 935));
}

TEST_F(CanvasTest, FollowsAScreenResizeFedAsInputAtTheNextFrame) {
    Canvas* canvas = uitest::MakeCanvas();
    canvas->gameObject()->AddComponent<CanvasScaler>();
    RectTransform* fill = uitest::Stretch(uitest::AddRect("fill", canvas->gameObject()));

    engine::InputEvent resize;
    resize.type = engine::InputEvent::Type::ScreenResize;
    resize.width = 2160;
    resize.height = 3840;
    engine::Input::Feed(resize);
    // Feeding only queues the resize, so the old factor must still hold until the frame is
    // stepped.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1);
    world.StepFrames(1);

    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2);
    // Doubling the screen doubles the scale and leaves the stretched child at 1080 x 1920 units.
    // Only its world centre moves, to half of 2160 x 3840.
    uitest::ExpectRect(fill->rect(), -540, -960, 1080, 1920);
    EXPECT_EQ(uitest::WorldXY(fill), Vector2(1080, 1920));
}

TEST_F(CanvasTest, NestedCanvasesFindTheirRoot) {
    Canvas* root = uitest::MakeCanvas("Root");
    RectTransform* panel = uitest::AddRect("panel", root->gameObject());
    auto* nested = panel->gameObject()->AddComponent<Canvas>();
    EXPECT_TRUE(root->isRootCanvas());
    EXPECT_FALSE(nested->isRootCanvas());
    EXPECT_EQ(nested->parentCanvas(), root);
    EXPECT_EQ(nested->rootCanvas(), root);
    // A nested canvas is not fitted to the screen: it keeps the size it was given.
    uitest::ExpectRect(nested->rectTransform()->rect(), -50, -50, 100, 100);
}

TEST_F(CanvasTest, WorldSpaceCanvasKeepsItsOwnPlacement) {
    Canvas* canvas = uitest::MakeCanvas();
    canvas->set_renderMode(engine::RenderMode::WorldSpace);
    canvas->rectTransform()->set_sizeDelta(Vector2(300, 200));
    canvas->transform()->set_position(engine::Vector3(5, 0, 3));
    // The frame gives the canvas update a chance to overwrite size and position, which it must not
    // do in this mode.
    world.StepFrames(1);
    uitest::ExpectRect(canvas->rectTransform()->rect(), -150, -100, 300, 200);
    EXPECT_EQ(canvas->transform()->position(), engine::Vector3(5, 0, 3));
    EXPECT_FALSE(canvas->isScreenSpace());
}

struct ScalerCase {
    const char* name;
    CanvasScaler::ScreenMatchMode mode;
    float match;
    float expected;
    friend void PrintTo(const ScalerCase& c, std::ostream* os) { *os << c.name; }
};

class CanvasScalerMatch : public ::testing::TestWithParam<ScalerCase> {};

// A square 1080 x 1080 screen against the 1080 x 1920 reference: width ratio 1, height 0.5625.
TEST_P(CanvasScalerMatch, BlendsWidthAndHeightRatios) {
    CanvasScaler scaler;
    scaler.screenMatchMode = GetParam().mode;
    scaler.matchWidthOrHeight = GetParam().match;
    // The halfway case tells the blend apart from a plain average: averaging the logarithms gives
    // sqrt(1 * 0.5625) = 0.75, whereas averaging the ratios would give 0.78125. Expand takes the
    // smaller ratio and Shrink the larger.
    EXPECT_NEAR(scaler.ScaleFor(Vector2(1080, 1080)), GetParam().expected, 1e-5f);
}

// The lambda turns each case name into part of the test name, so names must be unique and hold
// only characters that GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(
    CanvasScaler, CanvasScalerMatch,
    ::testing::Values(ScalerCase{"Width", CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0, 1},
                      ScalerCase{"Height", CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 1, 0.5625f},
                      ScalerCase{"Halfway", CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.5f, 0.75f},
                      ScalerCase{"Expand", CanvasScaler::ScreenMatchMode::Expand, 0, 0.5625f},
                      ScalerCase{"Shrink", CanvasScaler::ScreenMatchMode::Shrink, 0, 1}),
    [](const ::testing::TestParamInfo<ScalerCase>& info) { return std::string(info.param.name); });

}  // namespace

/*
 * Checks the round wipe that covers the home scene: enabling it shrinks the hole to nothing, it
 * stays shut until Close, and after a hold it grows open and disables itself. The fixture opens
 * the real scene, and the tests step frames while comparing radius, material, figure and state.
 * The radius moves by frames, but the hold and the loading pictures go by time.
 */
#include "UI/CircleLayer.h"

#include <gtest/gtest.h>

#include <ostream>

#include "Managers/LayerHomeManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "support/GameSceneTest.h"
#include "support/UiDriver.h"

namespace {

// The home scene's wipe.
class CircleLayerTest : public gametest::GameSceneTest {
protected:
    // The scene is opened in the constructor and not in SetUp, so that the derived fixture's
    // constructor already finds the wipe and can set its speed.
    CircleLayerTest() {
        Open(SceneNames::home);
        world.StepFrames(1);
        wipe = LayerHomeManager::Instance()->circleLayer.get();
    }

    bool FigureShown() const { return wipe->figureNode->activeSelf(); }
    bool Enabled() const { return wipe->gameObject()->activeSelf(); }
    float MaterialRadius() const { return wipe->image->material->GetFloat(CircleLayer::kRadiusProperty); }

    CircleLayer* wipe = nullptr;
};

// The radius moves `speed` units a frame; 45 is the wipe's own, 50 lands on 500 exactly.
struct WipeSpeed {
    int speed;
    // 1250 / 45 is 27.8, so 28 frames with the last one cut short; 1250 / 50 is exactly 25.
    int frames;  // for a full close or open

    friend void PrintTo(const WipeSpeed& w, std::ostream* os) { *os << "speed " << w.speed; }
};

class CircleLayerSpeedTest : public CircleLayerTest, public ::testing::WithParamInterface<WipeSpeed> {
protected:
    CircleLayerSpeedTest() { wipe->speed = GetParam().speed; }
};

TEST_P(CircleLayerSpeedTest, ClosingShowsTheFigureExactlyWhileTheRadiusIsAtMost500) {
    wipe->gameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(wipe->radius, CircleLayer::kOpenRadius);
    EXPECT_FLOAT_EQ(MaterialRadius(), CircleLayer::kOpenRadius);
    EXPECT_FALSE(FigureShown());

    int shutAt = 0;
    for (int frame = 1; frame <= 40 && !shutAt; ++frame) {
        world.StepFrames(1);
        EXPECT_FLOAT_EQ(MaterialRadius(), wipe->radius);
        // At exactly 500 the figure is shown while closing but hidden while opening. Speed 50
        // reaches that value after 15 frames; speed 45 steps over it.
        EXPECT_EQ(FigureShown(), wipe->radius <= CircleLayer::kFigureRadius) << "radius " << wipe->radius;
        if (wipe->radius == 0) shutAt = frame;
    }
    EXPECT_EQ(shutAt, GetParam().frames);
    world.Step(1.f);
    EXPECT_FLOAT_EQ(wipe->radius, 0) << "held shut until Close";
    EXPECT_TRUE(Enabled());
}

TEST_P(CircleLayerSpeedTest, CloseHoldsHalfASecondThenOpensHidingTheFigureFrom500AndDisablesItself) {
    wipe->gameObject()->SetActive(true);
    world.Step(1.f);
    wipe->Close();
    EXPECT_TRUE(FigureShown());
    // Stops a thirtieth of a second before the hold ends.
    world.Step(0.5f - 1.f / 30);
    EXPECT_FLOAT_EQ(wipe->radius, 0) << "held";

    ASSERT_GT(StepUntil([&] { return wipe->radius > 0; }, 5), 0);
    // Starts at 1 because StepUntil has already run the first growing frame.
    int growingFrames = 1;
    while (Enabled() && growingFrames < 40) {
        EXPECT_EQ(FigureShown(), wipe->radius < CircleLayer::kFigureRadius) << "radius " << wipe->radius;
        world.StepFrames(1);
        ++growingFrames;
    }
    EXPECT_EQ(growingFrames, GetParam().frames);
    EXPECT_FLOAT_EQ(wipe->radius, CircleLayer::kOpenRadius);
    EXPECT_FALSE(Enabled());
}

INSTANTIATE_TEST_SUITE_P(Speeds, CircleLayerSpeedTest, ::testing::Values(WipeSpeed{45, 28}, WipeSpeed{50, 25}));

TEST_F(CircleLayerTest, TheRadiusMovesByFramesWhateverTheirLength) {
    wipe->gameObject()->SetActive(true);
    for (int frame = 0; frame < 27; ++frame) world.engine().Frame(0.1f);
    // 27 frames of 45 leave 35. The next frame would give -10, so the radius is held at 0.
    EXPECT_FLOAT_EQ(wipe->radius, 1250 - 27 * 45);
    world.engine().Frame(0.01f);
    EXPECT_FLOAT_EQ(wipe->radius, 0);
}

TEST_F(CircleLayerTest, CloseWhileStillClosingShutsAtOnceAndReopensHalfASecondLater) {
    wipe->gameObject()->SetActive(true);
    world.StepFrames(5);
    // Five frames leave 1025, so the figure is still hidden when Close cuts the closing short.
    ASSERT_GT(wipe->radius, CircleLayer::kFigureRadius);
    wipe->Close();
    EXPECT_FLOAT_EQ(wipe->radius, 0);
    EXPECT_TRUE(FigureShown());
    world.Step(0.5f);
    EXPECT_EQ(wipe->state, CircleLayer::kOpening);
}

TEST_F(CircleLayerTest, EnablingAgainRestartsFromAFullyOpenHole) {
    wipe->gameObject()->SetActive(true);
    world.StepFrames(20);
    wipe->Close();
    // Disabled in the middle of the hold; enabling must drop the pending reopening as well as
    // reset the radius.
    wipe->gameObject()->SetActive(false);
    wipe->gameObject()->SetActive(true);
    EXPECT_EQ(wipe->state, CircleLayer::kClosing);
    EXPECT_FLOAT_EQ(wipe->radius, CircleLayer::kOpenRadius);
    EXPECT_FALSE(FigureShown());
}

TEST_F(CircleLayerTest, ThePicturesTurnOverEveryHalfSecondWhileTheWipeRuns) {
    wipe->gameObject()->SetActive(true);
    world.Step(0.4f);
    EXPECT_EQ(wipe->stage, 0);
    // 0.6 s in all, past the first turn at 0.5 s.
    world.Step(0.2f);
    EXPECT_EQ(wipe->stage, 1);
    EXPECT_TRUE(wipe->images[1]->activeSelf());
    EXPECT_FALSE(wipe->images[0]->activeSelf());
    EXPECT_EQ(wipe->txtLoading->text(), "Loading.");
}

}  // namespace

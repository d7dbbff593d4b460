/*
 * Checks the loading overlay's fades, its press blocking and its picture tick in the real home
 * scene. The fixture puts a counting button on a separate canvas, so whether a press gets through
 * shows both in the driver's result and in the click count. Each test then steps the world by
 * fractions of a second and reads the overlay's alpha or stage between steps.
 */
#include "UI/LoadingLayer.h"

#include <gtest/gtest.h>

#include "Managers/LayerHomeManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiBuilder.h"
#include "support/GameSceneTest.h"
#include "support/ReturningPlayer.h"
#include "support/UiDriver.h"

namespace {

namespace ui = engine::ui;

// The home scene's loading overlay over a button of a screen below it.
class LoadingLayerTest : public gametest::GameSceneTest {
protected:
    // The save has to be written before the scene opens. The overlay is switched on last, so its
    // tick starts from a known point for the tests.
    LoadingLayerTest() {
        test::SavePastTheTutorial();
        Open(SceneNames::home);
        ui::Canvas("Screen").Children({ui::Button("btnBelow").Anchor(ui::Center).Size(300, 200).OnClick([this] { ++clicks; })})
            .Build(nullptr);
        world.StepFrames(1);
        overlay = LayerHomeManager::Instance()->loadingLayer.get();
        overlay->gameObject()->SetActive(true);
    }

    float Alpha() const { return overlay->canvasGroup->alpha; }

    test::UiDriver driver{world.engine(), [this](int frames) { world.StepFrames(frames); }};
    LoadingLayer* overlay = nullptr;
    int clicks = 0;
};

TEST_F(LoadingLayerTest, OpenFadesInOverHalfASecondAndCoversTheScreensBelow) {
    overlay->Open();
    EXPECT_FLOAT_EQ(Alpha(), 0);
    world.Step(0.25f);
    EXPECT_GT(Alpha(), 0);
    EXPECT_LT(Alpha(), 1);
    world.Step(0.3f);
    EXPECT_FLOAT_EQ(Alpha(), 1);
    EXPECT_FALSE(driver.Press("Screen/btnBelow"));
    EXPECT_EQ(clicks, 0);
}

TEST_F(LoadingLayerTest, CloseFadesOutOverOneSecondAndLetsThePressesThrough) {
    overlay->Open();
    world.Step(0.2f);
    overlay->Close();
    // Closing at 0.2 seconds interrupts the half-second fade-in, and the alpha jumps to 1 before
    // falling.
    EXPECT_FLOAT_EQ(Alpha(), 1) << "a close starts from fully shown, ending the fade-in";
    world.Step(0.9f);
    EXPECT_GT(Alpha(), 0);
    world.Step(0.1f);
    EXPECT_FLOAT_EQ(Alpha(), 0);
    EXPECT_TRUE(overlay->gameObject()->activeInHierarchy()) << "stays enabled, transparent";
    EXPECT_TRUE(driver.Press("Screen/btnBelow"));
    EXPECT_EQ(clicks, 1);
}

TEST_F(LoadingLayerTest, WhileEnabledItTurnsItsPicturesEveryHalfSecond) {
    world.StepFrames(1);
    EXPECT_EQ(overlay->txtLoading->text(), "Loading.");
    world.Step(0.5f);
    EXPECT_EQ(overlay->txtLoading->text(), "Loading..");
    EXPECT_TRUE(overlay->images[2]->activeSelf());
    overlay->gameObject()->SetActive(false);
    // A full second would be two more ticks, so an unchanged stage shows the tick has stopped.
    world.Step(1.f);
    EXPECT_EQ(overlay->stage, 2) << "the tick stops while disabled";
}

}  // namespace

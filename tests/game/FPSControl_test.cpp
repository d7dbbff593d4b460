/*
 * Checks the frame rate readout that FPSControl writes into a text field. The fixture builds a
 * canvas with one text, adds the component and hands it that text; the tests then push frames of a
 * chosen real length through the engine and read the text back.
 */
#include "FPSControl.h"

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Time.h"
#include "engine/ui/UiBuilder.h"
#include "support/World.h"

namespace {

class FPSControlTest : public ::testing::Test {
protected:
    FPSControlTest() {
        engine::Lifecycle::CreationScope scope;
        engine::ui::Built canvas =
            engine::ui::Canvas("Canvas").Children({engine::ui::Text("txtFps", "")}).Build(nullptr);
        readout = canvas.root()->AddComponent<FPSControl>();
        readout->fpsText = canvas.Get<engine::Text>("txtFps");
    }

    // Frames of real time, the way the front end passes them.
    void Frames(int count, float seconds) {
        for (int i = 0; i < count; ++i) world.engine().Frame(seconds);
    }
    std::string Shown() const { return readout->fpsText->text(); }

    test::World world;
    FPSControl* readout = nullptr;
};

TEST_F(FPSControlTest, TheFirstFrameShowsAReadingAndThenOneComesEveryHalfSecond) {
    EXPECT_EQ(engine::Application::targetFrameRate(), 30);
    Frames(1, 1.f / 30);
    EXPECT_EQ(Shown(), "FPS: 30");

    // Three frames make 0.375 s, short of the half second. The fourth makes 4 frames in 0.5 s, so
    // the text becomes 8.
    Frames(3, 0.125f);
    EXPECT_EQ(Shown(), "FPS: 30") << "not before half a second";
    Frames(1, 0.125f);
    EXPECT_EQ(Shown(), "FPS: 8") << "frames over the real time since the last reading";
}

TEST_F(FPSControlTest, TheReadoutCountsRealTimeNotGameTime) {
    engine::Time::set_timeScale(0);
    // With game time stopped, one frame of 0.25 real seconds still reads 4.
    Frames(1, 0.25f);
    EXPECT_EQ(Shown(), "FPS: 4");
}

TEST_F(FPSControlTest, AHiddenReadoutShowsNothing) {
    readout->isShowFPS = false;
    Frames(5, 1.f / 30);
    EXPECT_EQ(Shown(), "");
}

}  // namespace

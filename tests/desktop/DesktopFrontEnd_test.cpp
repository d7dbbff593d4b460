// The scripted desktop run: the pictures it is asked for, each written when its own frame is
// drawn, and the run's end at the last of them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "DesktopFrontEnd.h"
#include "PngReader.h"
#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

namespace {

using desktop_test::PngImage;
using desktop_test::ReadPng;

// The background's red counts the frames: ten steps of 255 a frame.
class FrameTint : public engine::Behaviour {
public:
    void Update() override {
        auto* camera = gameObject()->GetComponent<engine::Camera>();
        // Frame 5 gives 50/255, which reads back as red 50. Red would pass 255 from frame 26 on,
        // so pictures compared by colour must come from frame 25 or earlier.
        camera->backgroundColor = engine::Color(static_cast<float>(engine::Time::frameCount()) * 10.f / 255.f, 0, 0, 1);
    }
};

TEST(ScriptedShotTest, ReadsAFrameAndAPath) {
    const struct {
        const char* text;
        bool valid;
        int frame;
        const char* path;
    } cases[] = {
        {"30:/tmp/a.png", true, 30, "/tmp/a.png"},
        {"1:a.png", true, 1, "a.png"},
        {"12:dir:with:colons.png", true, 12, "dir:with:colons.png"},  // only the first colon splits
        {"0:a.png", false, 0, ""},                                    // frames count from 1
        {"-3:a.png", false, 0, ""},
        {"30:", false, 0, ""},                                        // no path
        {"a.png", false, 0, ""},
        {"x:a.png", false, 0, ""},
        {"", false, 0, ""},
    };
    for (const auto& c : cases) {
        // Starts from values that no case uses, so a refused text that still wrote to the shot
        // would show.
        ScriptedShot shot{7, "kept"};
        EXPECT_EQ(ScriptedShot::Parse(c.text, shot), c.valid) << c.text;
        if (c.valid) {
            EXPECT_EQ(shot.frame, c.frame) << c.text;
            EXPECT_EQ(shot.path, c.path) << c.text;
        } else {
            EXPECT_EQ(shot.frame, 7) << "a refused text leaves the shot as it was: " << c.text;
        }
    }
}

// The last frame is the larger of the latest shot and, with a screenshot set, the frames count: 40
// against 30 gives 40, and 40 against 90 gives 90. The shots are listed out of order, so taking
// the final entry, 15, would fail.
TEST(DesktopOptionsTest, AScriptedRunEndsAtItsLatestPicture) {
    DesktopOptions options;
    EXPECT_FALSE(options.Scripted()) << "no pictures: an interactive window";
    options.shots = {{40, "a.png"}, {15, "b.png"}};
    EXPECT_TRUE(options.Scripted());
    EXPECT_EQ(options.LastFrame(), 40);
    options.screenshot = "last.png";
    options.frames = 30;
    EXPECT_EQ(options.LastFrame(), 40) << "a shot after --frames keeps the run going";
    options.frames = 90;
    EXPECT_EQ(options.LastFrame(), 90);
}

// Runs the real front end into a folder of its own and keeps its output, its errors and any reason
// it could not open for the tests to check.
class DesktopShotsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Application::Reset();
        // SDL's offscreen driver needs no display. It has to be set before Play opens the window.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // The process id keeps test programs running side by side out of each other's folder.
        folder_ = std::filesystem::temp_directory_path() / ("isleforge-shots-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        unsetenv("SDL_VIDEODRIVER");
        std::error_code ignored;
        // The error_code overload does not throw, so a failed clean-up cannot fail a test.
        std::filesystem::remove_all(folder_, ignored);
        engine::Application::Reset();
    }

    std::string Shot(const std::string& name) const { return (folder_ / name).string(); }

    // Runs the front end on a scene whose background counts the frames; the exit code.
    int Play(const DesktopOptions& options) {
        // Local to this call, while the engine is a member, so the tests can still read the frame
        // count after the front end is destroyed.
        DesktopFrontEnd frontEnd(engine_, out_, err_);
        std::string problem;
        if (!frontEnd.Open(options, problem)) {
            // A failed opening is recorded here, not reported as a failure. Callers must look at
            // skipped_ before the exit code, or the -1 would fail the test instead of skipping it.
            skipped_ = problem;
            return -1;
        }
        engine_.scenes().BuildNow("Shots", [](engine::Scene&) {
            engine::GameObject* eye = engine::GameObject::Create("Camera");
            eye->set_tag("MainCamera");
            eye->AddComponent<engine::Camera>()->clearFlags = engine::CameraClearFlags::SolidColor;
            eye->AddComponent<FrameTint>();
        });
        return frontEnd.Run();
    }

    // Reads the middle pixel. A picture with no width gives -1, which lies outside the range the
    // tests accept.
    int RedOf(const std::string& file) {
        PngImage picture;
        std::string error;
        EXPECT_TRUE(ReadPng(file, picture, error)) << error;
        return picture.width > 0 ? picture.At(picture.width / 2, picture.height / 2).r : -1;
    }

    engine::Engine engine_;
    std::ostringstream out_;
    std::ostringstream err_;
    std::filesystem::path folder_;
    std::string skipped_;
};

TEST_F(DesktopShotsTest, EachPictureIsOfItsOwnFrameAndTheRunEndsAtTheLast) {
    DesktopOptions options;
    options.width = 200;
    options.height = 400;
    // The later frame comes first in the list, so the pictures must follow their frame numbers and
    // not their order here.
    options.shots = {{12, Shot("late.png")}, {5, Shot("early.png")}};
    const int code = Play(options);
    if (!skipped_.empty()) GTEST_SKIP() << skipped_;
    ASSERT_EQ(code, 0) << err_.str();
    // Neighbouring frames differ by 10 in red, so a tolerance of 2 absorbs rounding but still
    // catches a picture taken one frame off.
    EXPECT_NEAR(RedOf(Shot("early.png")), 50, 2);
    EXPECT_NEAR(RedOf(Shot("late.png")), 120, 2);
    EXPECT_EQ(engine::Time::frameCount(), 12) << "the run stops once the last picture is written";
    EXPECT_NE(out_.str().find("early.png (200x400, frame 5)"), std::string::npos) << out_.str();
}

TEST_F(DesktopShotsTest, APictureThatCannotBeWrittenFailsTheRun) {
    DesktopOptions options;
    options.width = 200;
    options.height = 400;
    // SetUp makes only the outer folder, so the first path has no directory to be written into.
    options.shots = {{3, Shot("missing/folder/a.png")}, {8, Shot("b.png")}};
    const int code = Play(options);
    if (!skipped_.empty()) GTEST_SKIP() << skipped_;
    EXPECT_EQ(code, 1);
    EXPECT_NE(err_.str().find("cannot write the screenshot"), std::string::npos);
    // This picture was due at frame 8, after the failure at frame 3.
    EXPECT_FALSE(std::filesystem::exists(Shot("b.png"))) << "the run stops at the failure";
}

}  // namespace

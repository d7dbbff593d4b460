// The desktop's stand-in ad: played in the real front end with scripted clicks, as a player
// would, and seen in its screenshot.
#include <gtest/gtest.h>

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
#include "engine/platform/sdl/SdlServices.h"
#include "engine/services/Ads.h"

namespace {

using desktop_test::PngImage;
using desktop_test::ReadPng;

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr const char* kUnit = "0123456789abcdef";

// What the ad told the game, with the engine's frame count when it did: a click of scripted frame
// N arrives before frame N runs, while the count still reads N - 1.
struct AdLog {
    std::vector<std::string> events;
};

// Loads a rewarded ad when it starts and shows it as soon as it is loaded.
class AdAsker : public engine::Behaviour {
public:
    AdLog* log = nullptr;
    engine::AdFormat format = engine::AdFormat::Rewarded;

    void Start() override {
        engine::Ads::Current().Load(format, kUnit, {[this] { Loaded(); }, [this](const engine::AdError&) { Note("failed"); }});
    }

private:
    void Loaded() {
        Note("loaded");
        engine::Ads::Current().Show(format, kUnit,
                                    {[this] { Note("displayed"); }, [this](const engine::AdError&) { Note("display failed"); },
                                     [this] { Note("reward"); }, [this] { Note("hidden"); }});
    }
    void Note(const std::string& what) { log->events.push_back(what + "@" + std::to_string(engine::Time::frameCount())); }
};

class SdlAdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Application::Reset();
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        shot_ = std::filesystem::temp_directory_path() / ("isleforge-ad-" + std::to_string(getpid()) + ".png");
    }
    void TearDown() override {
        unsetenv("SDL_VIDEODRIVER");
        std::error_code ignored;
        std::filesystem::remove(shot_, ignored);
        engine::Application::Reset();
    }

    // Runs the front end for `frames` frames with these clicks, then reads its screenshot.
    AdLog Play(int frames, std::vector<ScriptedClick> clicks, PngImage& picture,
               engine::AdFormat format = engine::AdFormat::Rewarded) {
        AdLog log;
        engine::Engine engine;
        std::ostringstream out;
        std::ostringstream err;
        DesktopFrontEnd frontEnd(engine, out, err);
        DesktopOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.screenshot = shot_.string();
        options.frames = frames;
        options.clicks = std::move(clicks);
        std::string problem;
        if (!frontEnd.Open(options, problem)) {
            skipped_ = problem;
            return log;
        }
        engine.scenes().BuildNow("Ad", [&](engine::Scene&) {
            auto* asker = engine::GameObject::Create("Asker")->AddComponent<AdAsker>();
            asker->log = &log;
            asker->format = format;
        });
        EXPECT_EQ(frontEnd.Run(), 0);
        std::string error;
        EXPECT_TRUE(ReadPng(shot_, picture, error)) << error;
        return log;
    }

    // The close button's middle in window pixels, origin top-left, as --click takes them.
    static ScriptedClick ClickClose(int frame) {
        const engine::Rect button = engine::sdl::SdlAds::CloseButton(kWidth, kHeight);
        return {static_cast<int>(button.x + button.width / 2), kHeight - static_cast<int>(button.y + button.height / 2), frame};
    }

    std::filesystem::path shot_;
    std::string skipped_;
};

int Brightness(const PngImage& picture, int x, int y) {
    const PngImage::Pixel p = picture.At(x, y);
    return p.r + p.g + p.b;
}

TEST_F(SdlAdsTest, ARewardedAdCountsDownAndPaysWhenItsCloseButtonIsClicked) {
    PngImage picture;
    // A click while the countdown runs does nothing; the one after it closes the ad.
    const AdLog log = Play(200, {ClickClose(60), ClickClose(180)}, picture);
    if (!skipped_.empty()) GTEST_SKIP() << skipped_;
    const std::vector<std::string> expected{"loaded@1", "displayed@2", "reward@179", "hidden@179"};
    EXPECT_EQ(log.events, expected);
    const PngImage::Pixel panel = picture.At(kWidth / 2, kHeight / 2 + 60);
    EXPECT_EQ(panel.b, 0) << "the overlay is gone";
}

TEST_F(SdlAdsTest, TheOverlayCoversTheWindowWithItsPanelAndCloseButton) {
    PngImage picture;
    const AdLog log = Play(100, {}, picture);
    if (!skipped_.empty()) GTEST_SKIP() << skipped_;
    ASSERT_EQ(picture.width, kWidth);
    const ScriptedClick close = ClickClose(0);
    EXPECT_LT(Brightness(picture, close.x, close.y), 400) << "the close button is dim while the countdown runs";
    EXPECT_GT(Brightness(picture, close.x, close.y), 200) << "the close button is there";
    EXPECT_LT(Brightness(picture, 10, 10), 100) << "the backdrop covers the window";
    const PngImage::Pixel panel = picture.At(kWidth / 2, kHeight / 2 + 60);
    EXPECT_GT(panel.b, panel.r) << "the panel is in the middle";
    EXPECT_EQ(log.events.back(), "displayed@2");
}

TEST_F(SdlAdsTest, AnInterstitialClosesWithoutAReward) {
    PngImage picture;
    const AdLog log = Play(200, {ClickClose(170)}, picture, engine::AdFormat::Interstitial);
    if (!skipped_.empty()) GTEST_SKIP() << skipped_;
    const std::vector<std::string> expected{"loaded@1", "displayed@2", "hidden@169"};
    EXPECT_EQ(log.events, expected);
}

}  // namespace

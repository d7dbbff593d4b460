/*
 * Checks the ad, notification and review services in two settings: without a world, where the
 * defaults refuse everything at once, and inside a test world, which puts recording fakes behind
 * the same Current() calls. In the fake setting a test acts as the game through the engine
 * interface and as the device through the world's accessors. Callbacks append words to one list,
 * so a single comparison checks which ones ran, in what order and how often.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/Ads.h"
#include "engine/services/Notifications.h"
#include "engine/services/ReviewPrompt.h"
#include "support/World.h"

namespace {

using engine::AdErrorCode;
using engine::AdFormat;

// No world is made here, so Current() returns the default services. Their callbacks run inside the
// calls themselves, as the list is compared without anything else being driven in between.
TEST(ServicesWithoutADevice, AdsNeverLoadAndNothingIsScheduled) {
    std::vector<std::string> heard;
    engine::Ads& ads = engine::Ads::Current();
    ads.Initialize([&] { heard.push_back("initialized"); });
    ads.Load(AdFormat::Rewarded, "unit", {[&] { heard.push_back("loaded"); },
                                          [&](const engine::AdError& e) { heard.push_back(engine::AdErrorCodeName(e.code)); }});
    EXPECT_FALSE(ads.IsReady(AdFormat::Rewarded, "unit"));
    ads.Show(AdFormat::Rewarded, "unit", {[&] { heard.push_back("displayed"); },
                                          [&](const engine::AdError& e) { heard.push_back(engine::AdErrorCodeName(e.code)); },
                                          [&] { heard.push_back("reward"); }, [&] { heard.push_back("hidden"); }});
    EXPECT_EQ(heard, (std::vector<std::string>{"initialized", "NoFill", "NotReady"}));

    engine::Notifications& notifications = engine::Notifications::Current();
    EXPECT_FALSE(notifications.IsAuthorized());
    EXPECT_FALSE(notifications.CanRequestPermission());
    engine::ReviewPrompt::Current().RequestReview();  // shows nothing and does not fail
}

// The world's fakes: what the game asked is kept, and the ad network answers when told.
class RecordingServicesTest : public ::testing::Test {
protected:
    // Builds a fresh set of callbacks for one Show, in the order displayed, failed, reward,
    // hidden. They capture the fixture, so they must not be called after the test ends.
    engine::AdShowCallbacks Recorded() {
        return {[this] { heard.push_back("displayed"); },
                [this](const engine::AdError& e) { heard.push_back(engine::AdErrorCodeName(e.code)); },
                [this] { heard.push_back("reward"); }, [this] { heard.push_back("hidden"); }};
    }
    test::World world;
    std::vector<std::string> heard;
};

TEST_F(RecordingServicesTest, TheWorldInstallsThemAndAnAdPlaysOnlyOnceLoaded) {
    engine::Ads& ads = engine::Ads::Current();
    ASSERT_EQ(&ads, &world.ads());
    ads.Initialize([this] { heard.push_back("initialized"); });
    // The fake holds the callback back until FinishInitialize, which lets a test look at the state
    // in between.
    EXPECT_TRUE(heard.empty());
    world.ads().FinishInitialize();

    ads.Load(AdFormat::Rewarded, "r", {[this] { heard.push_back("loaded"); }, nullptr});
    ads.Show(AdFormat::Rewarded, "r", Recorded());  // not loaded yet
    world.ads().LoadSucceeds();
    EXPECT_TRUE(ads.IsReady(AdFormat::Rewarded, "r"));
    // Readiness belongs to the pair of format and unit, so the same unit name in another format
    // stays unready.
    EXPECT_FALSE(ads.IsReady(AdFormat::Interstitial, "r"));
    ads.Show(AdFormat::Rewarded, "r", Recorded());
    EXPECT_FALSE(ads.IsReady(AdFormat::Rewarded, "r")) << "a shown ad is used up";
    world.ads().Display();
    world.ads().Reward();
    world.ads().Hide();
    // The second Hide finds no ad on screen and must not report "hidden" again.
    world.ads().Hide();
    EXPECT_EQ(heard, (std::vector<std::string>{"initialized", "NotReady", "loaded", "displayed", "reward", "hidden"}));
    // The refused Show is recorded too, so the count is 2 although only one ad played.
    EXPECT_EQ(world.ads().shows.size(), 2u);
    EXPECT_EQ(world.ads().loads, (std::vector<test::RecordingAds::Request>{{AdFormat::Rewarded, "r"}}));
}

TEST_F(RecordingServicesTest, AFailedLoadOrDisplayIsReported) {
    engine::Ads& ads = engine::Ads::Current();
    ads.Load(AdFormat::Interstitial, "i", {nullptr, [this](const engine::AdError& e) { heard.push_back(e.message); }});
    world.ads().LoadFails({AdErrorCode::NoFill, "nothing to show"});
    // The failed unit can be requested again, and empty callbacks are accepted: the success below
    // has nobody to tell.
    ads.Load(AdFormat::Interstitial, "i", {});
    world.ads().LoadSucceeds();
    ads.Show(AdFormat::Interstitial, "i", Recorded());
    // Reports through the failure callback with the code NotReady, and ends the ad without
    // "displayed" or "hidden".
    world.ads().FailDisplay();
    world.ads().Hide();  // nothing is on screen any more
    EXPECT_EQ(heard, (std::vector<std::string>{"nothing to show", "NotReady"}));
}

TEST_F(RecordingServicesTest, NotificationsAndReviewsAreRecorded) {
    engine::Notifications& notifications = engine::Notifications::Current();
    notifications.RegisterChannel({"default", "Default", "Offline notifications", 3});
    notifications.Schedule({"Title", "Body", "default", world.clock().Now().AddHours(3)});
    ASSERT_EQ(world.notifications().scheduled.size(), 1u);
    // Comparing with a second reading of the clock works only because the world's clock stands
    // still between the two.
    EXPECT_EQ(world.notifications().scheduled[0].fireAt, world.clock().Now().AddHours(3));
    notifications.CancelAll();
    EXPECT_TRUE(world.notifications().scheduled.empty());
    EXPECT_EQ(world.notifications().cancels, 1);
    // Set directly on the fake, as the user's choice on a device would be; the engine interface
    // only reads it.
    world.notifications().authorized = false;
    EXPECT_FALSE(notifications.IsAuthorized());
    notifications.RequestPermission();
    EXPECT_EQ(world.notifications().permissionRequests, 1);
    engine::ReviewPrompt::Current().RequestReview();
    EXPECT_EQ(world.reviewPrompt().requests, 1);
}

}  // namespace

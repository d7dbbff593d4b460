// Rewarded ads through the recording network: the reward once, time standing still while the ad
// shows, the one-tap guard, the load retries and the claim button's states around them.
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Managers/HomeManager.h"
#include "Managers/MaxAdsManager.h"
#include "Scenes/ScenePieces.h"
#include "UI/ClaimButton.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneObjects.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiBuilder.h"
#include "support/UiDriver.h"
#include "support/World.h"

namespace {

using engine::AdFormat;

// The recording network that also keeps the callbacks of the last ad shown, so a test can send a
// notification the network should not send any more.
class LateAds : public test::RecordingAds {
public:
    void Show(AdFormat format, const std::string& unitId, engine::AdShowCallbacks callbacks) override {
        // Copied before the call below moves callbacks away; after the move there might be nothing
        // left to keep.
        lastShown = callbacks;
        RecordingAds::Show(format, unitId, std::move(callbacks));
    }
    // Still set after the ad is hidden, which is what lets a test send a late reward.
    engine::AdShowCallbacks lastShown;
};

// Keeps what the manager writes to the log.
class LogCapture {
public:
    // lines_ is declared before old_ and is therefore constructed first. With the two swapped,
    // this would take the buffer of a stream that does not exist yet.
    LogCapture() : old_(std::clog.rdbuf(lines_.rdbuf())) {}
    // The destructor body runs before the members go, so std::clog has its own buffer back before
    // lines_ is destroyed.
    ~LogCapture() { std::clog.rdbuf(old_); }
    // The added newline ties the match to the end of a logged line, so a message with more text
    // after it does not count.
    bool Has(const std::string& line) const { return lines_.str().find(line + "\n") != std::string::npos; }

private:
    std::ostringstream lines_;
    std::streambuf* old_;
};

// Builds a small scene with a HomeManager, a MaxAdsManager and one claim button, then plays the
// network's part by hand through ads. Members are destroyed in reverse order, so log and ads
// outlive the world whose objects use them.
class MaxAdsManagerTest : public ::testing::Test {
protected:
    static constexpr const char* kRewarded = "0123456789abcdef";
    static constexpr const char* kInterstitial = "fedcba9876543210";

    void SetUp() override {
        // Set before the scene is built, so that the manager starts this network and its requests
        // are recorded here.
        engine::Ads::SetCurrent(&ads);
        world.Build([this](engine::Scene&) {
            home = engine::GameObject::Create("HomeManager")->AddComponent<HomeManager>();
            manager = engine::GameObject::Create("MaxAdsManager")->AddComponent<MaxAdsManager>();
            manager->rewardedAdUnitId = kRewarded;
            manager->interstitialAdUnitId = kInterstitial;
            // The button starts inactive so that ClaimButton has its button field filled in before
            // it is activated.
            const engine::ui::Built built = engine::ui::Canvas("Canvas")
                                                .Children({engine::ui::Button("btnClaim").Size(300, 120).Active(false)})
                                                .Build(nullptr);
            engine::GameObject* button = built["btnClaim"];
            claim = button->AddComponent<ClaimButton>();
            claim->button = button->GetComponent<engine::Button>();
            button->SetActive(true);
        });
        // Records the multiplier of a payment, so the length of paid tells how often a claim paid
        // and the values tell how much.
        claim->onClaim = [this](int multiplier) { paid.push_back(multiplier); };
        world.Step(1.5f);  // past the first second, as every tap in the game is
    }

    // The network is up and has one ad of each kind loaded.
    void BothLoaded() {
        // The manager asks for its ads only once initialization finishes, the interstitial first.
        // A LoadSucceeds answers one waiting load, hence the two calls.
        ads.FinishInitialize();
        ads.LoadSucceeds();
        ads.LoadSucceeds();
        ASSERT_TRUE(ads.IsReady(AdFormat::Rewarded, kRewarded));
    }

    // True means the press reached the button, not that an ad started: a tap swallowed by the
    // one-second guard still returns true.
    bool PressClaim() { return ui.Press("Canvas/btnClaim"); }

    // Counts requests since the fixture began, including the first load and the retries, so tests
    // compare it with an earlier count or a known total.
    int LoadsOf(AdFormat format) const {
        int n = 0;
        for (const auto& load : ads.loads) n += load.format == format ? 1 : 0;
        return n;
    }

    LogCapture log;
    LateAds ads;
    test::World world;
    // Declared after world because its initializer uses the world's engine; the lambda lets a
    // press advance frames.
    test::UiDriver ui{world.engine(), [this](int frames) { world.StepFrames(frames); }};
    HomeManager* home = nullptr;
    MaxAdsManager* manager = nullptr;
    ClaimButton* claim = nullptr;
    std::vector<int> paid;
};

TEST_F(MaxAdsManagerTest, StartsTheNetworkThenLoadsAnInterstitialAndARewardedAd) {
    EXPECT_EQ(ads.initializeRequests, 1);
    // Nothing may be requested before the network reports that it is ready.
    EXPECT_TRUE(ads.loads.empty());
    ads.FinishInitialize();
    EXPECT_TRUE(log.Has("Ads Initialized"));
    const std::vector<test::RecordingAds::Request> expected{{AdFormat::Interstitial, kInterstitial},
                                                            {AdFormat::Rewarded, kRewarded}};
    EXPECT_EQ(ads.loads, expected);
}

TEST_F(MaxAdsManagerTest, AnAdClaimPaysOnceWithTimeStandingStillWhileTheAdShows) {
    BothLoaded();
    engine::Time::set_timeScale(2);  // a test speed the ad must hand back
    ASSERT_TRUE(PressClaim());
    ASSERT_TRUE(ads.showing());
    EXPECT_TRUE(paid.empty());

    // Time stops when the ad is displayed. The three seconds stepped below must leave the game
    // clock exactly where it was, and hiding the ad brings back the 2 that was set, not a plain 1.
    ads.Display();
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    const float shownAt = engine::Time::time();
    world.Step(3);
    EXPECT_EQ(engine::Time::time(), shownAt);

    ads.Reward();
    ads.Reward();  // a network that reports twice
    EXPECT_EQ(paid, std::vector<int>{1});
    // Taken after the reward and before the close, so the extra load is tied to hiding the ad.
    const int loadsBefore = LoadsOf(AdFormat::Rewarded);
    ads.Hide();
    EXPECT_EQ(paid, std::vector<int>{1});
    EXPECT_EQ(engine::Time::timeScale(), 2.f);
    EXPECT_EQ(LoadsOf(AdFormat::Rewarded), loadsBefore + 1) << "the next ad loads";
    world.Step(1);
    EXPECT_GT(engine::Time::time(), shownAt);
    for (const char* line : {"Rewarded Displayed", "Rewarded Received", "Rewarded Hidden"}) EXPECT_TRUE(log.Has(line));
}

TEST_F(MaxAdsManagerTest, ARewardReportedAfterTheAdClosedPaysNothing) {
    BothLoaded();
    ASSERT_TRUE(PressClaim());
    ads.Display();
    ads.Hide();
    // Calling an empty std::function throws, so the test stops here if no callback was kept.
    // Hiding the ad without a reward ends the claim, and the late call finds nothing to pay.
    ASSERT_TRUE(ads.lastShown.onReward);
    ads.lastShown.onReward();
    EXPECT_TRUE(paid.empty());
}

TEST_F(MaxAdsManagerTest, TapsWithinASecondStartOneAd) {
    BothLoaded();
    ASSERT_TRUE(PressClaim());
    // Half a second is inside the guard, so the second press starts no ad. The later press comes a
    // full second after that, with a fresh ad loaded, and is the second show.
    world.Step(0.5f);
    ASSERT_TRUE(PressClaim());
    EXPECT_EQ(ads.shows.size(), 1u);
    ads.Display();
    ads.Reward();
    ads.Hide();
    ads.LoadSucceeds();
    world.Step(1);
    ASSERT_TRUE(PressClaim());
    EXPECT_EQ(ads.shows.size(), 2u);
}

// The first tap finds no ad but still starts the one-second guard. Half a second later both ads
// are ready and the tap is refused all the same, so neither an ad nor a payment results.
TEST_F(MaxAdsManagerTest, ATapWithNoAdReadyShowsNothingAndStillCountsAsTheTap) {
    ads.FinishInitialize();  // both loads still under way
    ASSERT_TRUE(PressClaim());
    EXPECT_TRUE(ads.shows.empty());
    ads.LoadSucceeds();
    ads.LoadSucceeds();
    world.Step(0.5f);
    ASSERT_TRUE(PressClaim());
    EXPECT_TRUE(ads.shows.empty());
    EXPECT_TRUE(paid.empty());
}

TEST_F(MaxAdsManagerTest, AFailedDisplayGivesTheTimeBackAndLoadsTheNextAd) {
    BothLoaded();
    engine::Time::set_timeScale(4);
    // Failing at once, the time scale was never touched.
    manager->ShowRewarded([] {});
    ads.FailDisplay();
    EXPECT_EQ(engine::Time::timeScale(), 4.f);
    // One load from the start and one after the failed display.
    EXPECT_EQ(LoadsOf(AdFormat::Rewarded), 2);
    EXPECT_TRUE(log.Has("Rewarded Display Failed"));
    // Failing once up, it gives back what it took.
    ads.LoadSucceeds();
    world.Step(1);
    manager->ShowRewarded([] {});
    ads.Display();
    // Display has set the scale to 0 by now, so this failure has to restore the 4, where the first
    // one had nothing to undo.
    ads.FailDisplay();
    EXPECT_EQ(engine::Time::timeScale(), 4.f);
}

// The wait is 2 to the power of the failures in a row, with the exponent held at 6: the first
// failure waits 2 s, the sixth 64 s and the seventh 64 s again.
TEST_F(MaxAdsManagerTest, FailedLoadsRetryAfterADoublingWaitCappedAtSixtyFourSeconds) {
    ads.FinishInitialize();
    ads.LoadSucceeds();  // the interstitial
    const float waits[] = {2, 4, 8, 16, 32, 64, 64};
    for (const float wait : waits) {
        SCOPED_TRACE(wait);
        const int loads = LoadsOf(AdFormat::Rewarded);
        ads.LoadFails({engine::AdErrorCode::NoFill, "no fill"});
        // Looks 0.2 s before the wait ends and 0.2 s after it. The retry made in that gap is the
        // load that the next pass fails, so a pass adds exactly one failure.
        world.Step(wait - 0.2f);
        EXPECT_EQ(LoadsOf(AdFormat::Rewarded), loads);
        world.Step(0.4f);
        EXPECT_EQ(LoadsOf(AdFormat::Rewarded), loads + 1);
    }
    EXPECT_TRUE(log.Has("Rewarded Load Failed +=NoFill no fill"));
    // A load that succeeds starts the count again.
    ads.LoadSucceeds();
    EXPECT_EQ(manager->retryAttempt, 0);
}

TEST_F(MaxAdsManagerTest, OneCounterServesBothKindsOfAd) {
    ads.FinishInitialize();
    ads.LoadFails();  // the interstitial: 2 s
    ads.LoadFails();  // the rewarded ad, the second failure in a row: 4 s
    EXPECT_TRUE(log.Has("Interstitial Load Failed +=NoFill no fill"));
    // At 2.2 s only the interstitial has been asked for again; at 4.2 s the rewarded ad follows.
    // With a counter for each kind, both would have retried after 2 s.
    world.Step(2.2f);
    EXPECT_EQ(LoadsOf(AdFormat::Interstitial), 2);
    EXPECT_EQ(LoadsOf(AdFormat::Rewarded), 1);
    world.Step(2);
    EXPECT_EQ(LoadsOf(AdFormat::Rewarded), 2);
}

// Unlike a rewarded ad, an interstitial leaves the time scale at 1 while it is up. Its next load
// is requested on hiding, which makes two in all.
TEST_F(MaxAdsManagerTest, AnInterstitialShowsWithoutStoppingTimeAndTheNextOneLoads) {
    BothLoaded();
    manager->ShowInterstitial();
    ASSERT_EQ(ads.shows.size(), 1u);
    EXPECT_EQ(ads.shows[0].format, AdFormat::Interstitial);
    ads.Display();
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    ads.Hide();
    EXPECT_EQ(LoadsOf(AdFormat::Interstitial), 2);
    EXPECT_TRUE(log.Has("Interstitial Displayed"));
    EXPECT_TRUE(log.Has("Interstitial Hidden"));
}

TEST_F(MaxAdsManagerTest, ClaimsThatSkipTheAdPayAtOnceWithoutTheNetwork) {
    BothLoaded();
    // With isNoAd set and no card, the claim pays 1. Without it, a card replaces the ad: it pays 1
    // and the card is used up. With both, one card is spent to pay 2, which leaves 1 of the 2
    // cards.
    const struct {
        bool noAd;
        int cards;
        std::vector<int> paid;
        int cardsAfter;
    } cases[] = {{true, 0, {1}, 0}, {false, 1, {1}, 0}, {true, 2, {2}, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cards);
        paid.clear();
        home->isNoAd = c.noAd;
        home->adCard = c.cards;
        ASSERT_TRUE(PressClaim());
        EXPECT_EQ(paid, c.paid);
        EXPECT_EQ(home->adCard, c.cardsAfter);
        EXPECT_TRUE(ads.shows.empty());
        // Still the two loads from BothLoaded: no ad was used up, so none is replaced.
        EXPECT_EQ(ads.loads.size(), 2u);
    }
}

TEST_F(MaxAdsManagerTest, TheClaimButtonLosesItsAdWithTheManager) {
    // Destruction takes effect as the frame runs, hence the step. The static hook must be empty
    // afterwards, or a later tap would call into a manager that is gone.
    engine::Destroy(manager->gameObject());
    world.StepFrames(1);
    EXPECT_FALSE(ClaimButton::showRewarded);
}

// Every 16 characters a hex digit.
bool IsAdUnitId(const std::string& id) {
    // The length test is needed as well, since an empty string also has no character outside the
    // set.
    return id.size() == 16 && id.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
}

TEST(MaxAdsManagerKeptTest, EverySceneMeetsOneManagerWithTheBuildsAdUnits) {
    test::World world;
    world.Build([](engine::Scene&) { BuildKeptManagers(); });
    world.StepFrames(1);
    world.Build([](engine::Scene&) { BuildKeptManagers(); });  // the next scene brings its own
    world.StepFrames(1);
    EXPECT_EQ(engine::FindObjectsOfType<MaxAdsManager>().size(), 1u);
    // One request over two scenes shows that the second manager gave way without starting the
    // network again.
    EXPECT_EQ(world.ads().initializeRequests, 1);
    const MaxAdsManager* manager = MaxAdsManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(IsAdUnitId(manager->rewardedAdUnitId)) << manager->rewardedAdUnitId;
    EXPECT_TRUE(IsAdUnitId(manager->interstitialAdUnitId)) << manager->interstitialAdUnitId;
    EXPECT_NE(manager->rewardedAdUnitId, manager->interstitialAdUnitId);
    world.ads().FinishInitialize();
    ASSERT_EQ(world.ads().loads.size(), 2u);
    // The interstitial is requested first, so index 1 is the rewarded load; it must carry the id
    // held by the manager that stayed.
    EXPECT_EQ(world.ads().loads[1], (test::RecordingAds::Request{AdFormat::Rewarded, manager->rewardedAdUnitId}));
}

}  // namespace

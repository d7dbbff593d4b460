// The customer call screen on the home scene: each call by diamonds or ad brings the boat
// customer now and spends exactly once, the refusals spend nothing, and a called customer locks
// the ad call for 30 s once its boat has sailed off.
#include "UI/CustomerLayer.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "game/Scenes/GameSceneTest.h"
#include "game/Scenes/JoystickPilot.h"
#include "Home/CustomPoint.h"
#include "Home/TimeBubble.h"
#include "Managers/BuildManager.h"
#include "Home/Customer.h"
#include "Home/CustomerBoat.h"
#include "Managers/DropManager.h"
#include "Managers/HomeManager.h"
#include "Managers/LayerHomeManager.h"
#include "Managers/MaxAdsManager.h"
#include "Managers/OrderManager.h"
#include "Managers/PartnerManager.h"
#include "Managers/SaveKeys.h"
#include "Managers/SaveManager.h"
#include "Managers/Storage.h"
#include "Scenes/SceneNames.h"
#include "Tools/Utils.h"
#include "UI/DiamondFrame.h"
#include "support/UiDriver.h"

namespace {

constexpr const char* kDiamondCall = "HomeScreens/CustomerLayer/Mask/Panel/btnDiamond";
constexpr const char* kAdCall = "HomeScreens/CustomerLayer/Mask/Panel/btn";
constexpr const char* kCooldown = "HomeScreens/CustomerLayer/Mask/Panel/btn/txtCd";
constexpr const char* kTime = "HomeScreens/CustomerLayer/Mask/Panel/txtTime";

class CustomerCallTest : public gametest::GameSceneTest {
protected:
    void SetUp() override {
        // Stored before the scene opens, so that it loads with the guide already over.
        SaveKeys::guide.Save(GameSaveStore(), GuideMeta{false, GuideMeta::kOver});
        Open(SceneNames::home);
        home = HomeManager::Instance();
        orders = OrderManager::Instance();
        ASSERT_TRUE(orders->customerBoat);
        // Allows 120 frames, 4 s at 30 frames a second, for the player to be released. The tests
        // start from this point, with the customer's countdown still running.
        ASSERT_GT(StepUntil([&] { return !home->moveLock; }, 120), 0);
        ASSERT_EQ(orders->customState, OrderManager::kCounting);
    }

    // Looked up on each call, because some tests run SetUp again and reopen the scene; a reference
    // kept from before could belong to the earlier one.
    CustomerLayer& screen() { return *LayerHomeManager::Instance()->customerLayer; }
    void OpenScreen() {
        LayerHomeManager::Instance()->OpenCustomerLayer();
        world.Step(1);  // its opening motion
        ASSERT_TRUE(screen().IsOpen());
    }
    // The network is up with a rewarded ad loaded.
    void AdReady() {
        // The ad service has to be initialized before its loads can finish. The loop goes on until
        // no request is pending, so a load asked for while another completes is answered too.
        world.ads().FinishInitialize();
        while (world.ads().pendingLoads() > 0) world.ads().LoadSucceeds();
    }
    bool Coming() const { return orders->customState == OrderManager::kPresent; }
    // The called customer's visit ends: back at its boat, which sails off.
    void BoatLeaves() {
        world.Step(6);  // landed
        // The stage is set by hand to skip the shopping, so DoLeave finds the customer as it would
        // be at the end of a visit. The boat then gets 300 frames, 10 s, to sail off and let the
        // countdown start again.
        orders->customerBoat->customer->stage = Customer::kWalkingBack;
        orders->customerBoat->DoLeave();
        ASSERT_GT(StepUntil([&] { return orders->customState == OrderManager::kCounting; }, 30 * 10), 0);
    }

    HomeManager* home = nullptr;
    OrderManager* orders = nullptr;
    test::UiDriver ui{world.engine(), [this](int frames) { world.StepFrames(frames); }};
};

TEST_F(CustomerCallTest, EachCallBringsTheCustomerAndSpendsExactlyOnce) {
    struct Case {
        const char* name;
        const char* button;
        double diamonds;
        bool noAd;
        int adCards;
        double diamondsAfter;
        int adCardsAfter;
        bool hotSale;  // the hot sale grows by its full length
    };
    // The drop from 150 to 50 shows the price of 100, and the second row shows that exactly 100 is
    // enough. On the ad button the no-ads perk comes before the cards: with both held, the two
    // cards stay, unlike a reward claim, which uses a card along with the perk.
    const Case cases[] = {
        {"diamonds", kDiamondCall, 150, false, 2, 50, 2, true},
        {"diamonds exactly", kDiamondCall, 100, true, 0, 0, 0, true},
        {"ad card", kAdCall, 150, false, 2, 150, 1, false},
        {"no-ads perk keeps the cards", kAdCall, 150, true, 2, 150, 2, false},
        {"no-ads perk", kAdCall, 150, true, 0, 150, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reopens the scene for each row, since the previous one left a customer present and a new
        // call needs the countdown.
        SetUp();
        home->diamond = c.diamonds;
        home->isNoAd = c.noAd;
        home->adCard = c.adCards;
        // The full length is partner 25's rate on top of the fixed seconds, worked out before the
        // press. The ad rows expect 0 instead, because only a diamond call adds hot-sale time.
        const float hotSale = static_cast<float>(PartnerManager::Instance()->GetRate(25)) + CustomerLayer::kHotSaleSeconds;
        const std::size_t adsBefore = world.ads().shows.size();
        OpenScreen();

        ASSERT_TRUE(ui.Press(c.button));
        EXPECT_TRUE(Coming());
        // Expected after the diamond calls too, so the flag marks a customer called from the
        // screen, however the call was paid.
        EXPECT_TRUE(orders->isAdAchive[0]) << "called from the screen";
        // The object may stay active while the closing motion plays, so being either inactive or
        // no longer open counts as closed.
        EXPECT_FALSE(screen().gameObject()->activeSelf() && screen().IsOpen()) << "the call closes the screen";
        EXPECT_EQ(home->diamond, c.diamondsAfter);
        EXPECT_EQ(home->adCard, c.adCardsAfter);
        EXPECT_EQ(world.ads().shows.size(), adsBefore) << "no ad shown";
        EXPECT_NEAR(DropManager::Instance()->speakerDuration, c.hotSale ? hotSale : 0, 0.1f);
    }
}

TEST_F(CustomerCallTest, TheAdCallBringsTheCustomerOnlyWhenTheAdPays) {
    AdReady();
    world.Step(1);  // past the ad manager's first second
    OpenScreen();
    ASSERT_TRUE(ui.Press(kAdCall));
    ASSERT_TRUE(world.ads().showing());
    EXPECT_FALSE(Coming()) << "nothing before the reward";
    // The callbacks follow an ad's life: shown, paid, closed. The customer is checked after the
    // close, so the test does not fix which of them brings it.
    world.ads().Display();
    world.ads().Reward();
    world.ads().Reward();  // a network that reports twice
    world.ads().Hide();
    EXPECT_TRUE(Coming());
    EXPECT_TRUE(orders->isAdAchive[0]);
    EXPECT_EQ(world.ads().shows.size(), 1u);
}

TEST_F(CustomerCallTest, AnAdThatPaysAfterTheBoatCameOnItsOwnMarksNothing) {
    AdReady();
    world.Step(1);
    OpenScreen();
    ASSERT_TRUE(ui.Press(kAdCall));
    ASSERT_TRUE(world.ads().showing());
    // With false the customer counts as arriving by itself, so the late reward must not turn it
    // into a called one.
    orders->ComeCustomer(false);  // the countdown ran out meanwhile
    world.ads().Display();
    world.ads().Reward();
    world.ads().Hide();
    EXPECT_FALSE(orders->isAdAchive[0]) << "it came on its own: no cool-down after it";
}

TEST_F(CustomerCallTest, TooFewDiamondsOpenTheDiamondPopupAndSpendNothing) {
    // Half a diamond short of the price, so a check that rounded the balance up to 100 would let
    // the call through.
    home->diamond = 99.5;
    const float hotSale = DropManager::Instance()->speakerDuration;
    OpenScreen();
    ASSERT_TRUE(ui.Press(kDiamondCall));
    EXPECT_EQ(home->diamond, 99.5);
    EXPECT_FALSE(Coming());
    EXPECT_EQ(DropManager::Instance()->speakerDuration, hotSale);
    EXPECT_TRUE(LayerHomeManager::Instance()->diamondFrame->gameObject()->activeSelf());
    EXPECT_TRUE(screen().IsOpen());
}

TEST_F(CustomerCallTest, WhileTheCustomerIsBusyBothCallsAreOffAndSpendNothing) {
    // Plenty of both, so that neither an empty wallet nor a lack of cards can be the reason for
    // the refusal.
    home->diamond = 500;
    home->adCard = 3;
    orders->ComeCustomer(false);
    ASSERT_TRUE(Coming());
    const float hotSale = DropManager::Instance()->speakerDuration;
    OpenScreen();
    EXPECT_FALSE(screen().btnDiamond->interactable());
    EXPECT_FALSE(screen().btn->interactable());
    ui.Press(kDiamondCall);
    ui.Press(kAdCall);
    // Goes past the disabled buttons with both choices, so DoAccept has to refuse by itself while
    // a customer is present.
    screen().DoAccept(0);  // even when asked directly
    screen().DoAccept(1);
    EXPECT_EQ(home->diamond, 500);
    EXPECT_EQ(home->adCard, 3);
    EXPECT_EQ(DropManager::Instance()->speakerDuration, hotSale);
    EXPECT_FALSE(orders->isAdAchive[0]);
    EXPECT_TRUE(screen().IsOpen());
}

TEST_F(CustomerCallTest, ACalledCustomerLocksTheAdCallForThirtySecondsAfterItsBoatSailed) {
    struct Case {
        const char* name;
        bool called;
    };
    for (const Case c : {Case{"called", true}, Case{"came on its own", false}}) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Enough for every press below: the first call takes one card, the locked press none, and
        // the call after the unlock another, so 5 goes to 4 and then to 3.
        home->adCard = 5;
        if (c.called) {
            OpenScreen();
            ASSERT_TRUE(ui.Press(kAdCall));
        } else {
            orders->ComeCustomer(false);
        }
        ASSERT_TRUE(Coming());
        BoatLeaves();
        world.Step(1.5f);  // the screen's closing motion
        OpenScreen();
        EXPECT_EQ(screen().btn->interactable(), !c.called);
        EXPECT_EQ(ui.Find(kCooldown)->activeSelf(), c.called);
        if (!c.called) continue;
        EXPECT_TRUE(screen().btnDiamond->interactable()) << "diamonds still call";
        // The lock began as the boat sailed. The 1.5 s and the 1 s of the opening leave about 27.5
        // of its 30 s, which may read as 28 or 27.
        const std::string shown = ui.TextOf(kCooldown);
        EXPECT_TRUE(shown == "00:28" || shown == "00:27") << shown;
        ui.Press(kAdCall);
        EXPECT_EQ(home->adCard, 4) << "the locked call spends nothing";
        EXPECT_FALSE(Coming());

        // Longer than what is left of the lock, and the screen is not reopened, so it has to
        // notice the end while it is showing.
        world.Step(29);
        EXPECT_TRUE(screen().btn->interactable()) << "unlocks itself while open";
        EXPECT_FALSE(ui.Find(kCooldown)->activeSelf());
        ASSERT_TRUE(ui.Press(kAdCall));
        EXPECT_EQ(home->adCard, 3);
        EXPECT_TRUE(Coming());
    }
}

TEST_F(CustomerCallTest, TheTimeLeftCountsDownInWholeSeconds) {
    OpenScreen();
    const float left = orders->GetCustomTimeMax() - orders->customTime;
    // The cast drops the fraction, so 41.9 s left would read 41s.
    EXPECT_EQ(ui.TextOf(kTime), std::to_string(static_cast<int>(left)) + "s");
    world.Step(3);
    EXPECT_EQ(ui.TextOf(kTime), std::to_string(static_cast<int>(orders->GetCustomTimeMax() - orders->customTime)) + "s");
}

TEST_F(CustomerCallTest, WalkingOntoTheLandingPointDuringTheCountdownOpensTheScreenAndShowsTheTimeLeft) {
    gametest::JoystickPilot pilot(world, *home->player.get());
    const CustomPoint* point = BuildManager::Instance()->customPoint->gameObject()->GetComponent<CustomPoint>();
    ASSERT_NE(point, nullptr);
    ASSERT_TRUE(point->timeBubble);
    EXPECT_FALSE(point->timeBubble->isShow);
    const engine::Vector3 at = point->transform()->position();
    // The player really walks there, steered for at most 900 frames, 30 s. Entering the point is
    // what opens the screen; the test never calls the router for it.
    ASSERT_GE(pilot.Chase([at] { return std::optional(at); }, [&] { return screen().IsOpen(); }, 30 * 30), 0);
    EXPECT_TRUE(point->isTrigger);
    EXPECT_TRUE(point->timeBubble->isShow);
    world.Step(1);
    const std::string left = point->timeBubble->txtTime->text();
    // Its own second ticks beside the countdown's.
    const float remaining = orders->GetCustomTimeMax() - orders->customTime;
    EXPECT_TRUE(left == Utils::GetTimeStr(remaining, 2, 0) || left == Utils::GetTimeStr(remaining + 1, 2, 0)) << left;

    // The call brings the boat: the time bubble goes with the countdown.
    home->adCard = 1;
    ASSERT_TRUE(ui.Press(kAdCall));
    EXPECT_TRUE(Coming());
    EXPECT_FALSE(point->timeBubble->isShow);
}

}  // namespace

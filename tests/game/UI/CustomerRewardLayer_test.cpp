// The boat customer's payment screen: the copper table by product and items bought, the event
// exp, and what each claim pays by the wallet's ad state, VIP and star level.
#include "UI/CustomerRewardLayer.h"

#include <functional>

#include <gtest/gtest.h>

#include "Home/Customer.h"
#include "Home/CustomerBoat.h"
#include "Managers/BuildManager.h"
#include "Managers/EngineManager.h"
#include "Managers/OrderManager.h"
#include "UI/ClaimButton.h"
#include "UI/RewardLayer.h"
#include "engine/core/GameObject.h"
#include "support/HomeScreenWorld.h"

namespace {

using engine::BigDecimal;

// CopperBase and EventExpOf are static, so these two tests run without a scene.
TEST(CustomerRewardLayerTest, CopperBaseByProductAndItemsBoughtWithInclusiveBounds) {
    struct Case {
        GainsType type;
        int goods;
        double copper;
    };
    // A band's rate covers the whole count, not just the items past its bound: 10 Gain3 pay 10
    // each, 100 in all, but 11 pay 5 each, only 55. The last band is a flat sum, 550 for 151 as
    // for 999. The Gain5 rows stand at 1.5 times the Gain4 scale, as with 21 items, 78.75 against
    // 52.5.
    const Case cases[] = {
        {GainsType::Gain3, 1, 10},    {GainsType::Gain3, 10, 100},  {GainsType::Gain3, 11, 55},
        {GainsType::Gain3, 50, 250},  {GainsType::Gain3, 51, 153},  {GainsType::Gain3, 100, 300},
        {GainsType::Gain3, 150, 300}, {GainsType::Gain3, 151, 550}, {GainsType::Gain3, 999, 550},
        {GainsType::Gain4, 20, 100},  {GainsType::Gain4, 21, 52.5}, {GainsType::Gain4, 100, 250},
        {GainsType::Gain4, 200, 300}, {GainsType::Gain4, 300, 300}, {GainsType::Gain4, 301, 550},
        {GainsType::Gain5, 20, 150},  {GainsType::Gain5, 21, 78.75}, {GainsType::Gain5, 101, 227.25},
        {GainsType::Gain5, 300, 450}, {GainsType::Gain5, 301, 825},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(CustomerRewardLayer::CopperBase(c.type, c.goods), c.copper)
            << "Gain" << static_cast<int>(c.type) + 1 << " x " << c.goods;
}

TEST(CustomerRewardLayerTest, EventExpIsATenthOfGain3AndATwentiethOfTheOthersRoundedUp) {
    EXPECT_EQ(CustomerRewardLayer::EventExpOf(GainsType::Gain3, 45), 5);
    // An exact tenth must not be raised: 40 gives 4, while 45 gives 4.5 and becomes 5. At the low
    // end a single Gain4, a twentieth, still earns 1.
    EXPECT_EQ(CustomerRewardLayer::EventExpOf(GainsType::Gain3, 40), 4);
    EXPECT_EQ(CustomerRewardLayer::EventExpOf(GainsType::Gain5, 45), 3);
    EXPECT_EQ(CustomerRewardLayer::EventExpOf(GainsType::Gain4, 1), 1);
}

// Ad requests end up in pendingAd, so a filled pendingAd means that the claim asked for an ad, and
// calling it stands for the reward.
class CustomerPayTest : public homescreens::HomeScreenTest {
protected:
    void SetUp() override {
        HomeScreenTest::SetUp();
        ClaimButton::showRewarded = [this](std::function<void()> onReward) { pendingAd = std::move(onReward); };
    }
    void TearDown() override { ClaimButton::showRewarded = nullptr; }

    // A served boat customer that bought `goods` Gain3, and its payment screen open.
    CustomerRewardLayer& OpenFor(int goods) {
        // The customer is filled in before the screen opens, since the amounts are worked out from
        // it. Setting goods equal to goodsMax makes the purchase complete without any shopping
        // being played.
        Customer* customer = OrderManager::Instance()->customerBoat->customer.get();
        customer->gainType = GainsType::Gain3;
        customer->goodsMax = customer->goods = goods;
        router().OpenCustomerRewardLayer();
        world.Step(1);  // its opening motion
        return *router().customerRewardLayer;
    }
    void CloseRewards() {
        world.Step(6);  // the reward popup credits as it closes by itself
        ASSERT_FALSE(router().rewardLayer->gameObject()->activeSelf());
    }

    std::function<void()> pendingAd;
};

TEST_F(CustomerPayTest, EachClaimPaysItsMultipleOfThePlainAmountsAndSpendsOnce) {
    struct Case {
        const char* name;
        bool noAd;
        int adCards;
        bool vip;
        int select;       // 0 plain, 1 ad
        // A plain claim pays 1, an ad claim 3, and 6 when the perk and a card are used together,
        // which is 3 times the doubled multiplier.
        int factor;       // of the plain amounts
        int cardsLeft;
        // Shows what the ad claim would pay, whichever button the row presses: 60 x 3 = 180, with
        // VIP 90 x 3 = 270, and with perk and card 60 x 6 = 360, as in the last row, whose plain
        // press pays only 60.
        const char* shownOnAdCard;  // copper on card 1
    };
    // 12 Gain3 pay 60 copper before rates; the copper rate is 1, VIP adds 0.5.
    const Case cases[] = {
        {"plain", false, 0, false, 0, 1, 0, "180"},
        {"plain with VIP", false, 0, true, 0, 1, 0, "270"},
        {"ad card", false, 2, false, 1, 3, 1, "180"},
        {"no-ads perk", true, 0, false, 1, 3, 0, "180"},
        {"perk and card", true, 1, false, 1, 6, 0, "360"},
        {"plain with perk and card", true, 1, false, 0, 1, 1, "360"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        home().isNoAd = c.noAd;
        home().adCard = c.adCards;
        home().isVip = c.vip;
        CustomerRewardLayer& screen = OpenFor(12);
        const BigDecimal copper = BigDecimal(60) * BigDecimal(c.vip ? 1.5 : 1.0);
        // VIP raises the copper alone, so this has no VIP factor. The 0.1f must pass through
        // float: widened to double it is slightly more than 0.1, and the comparison below is
        // exact.
        const BigDecimal pence = BuildManager::Instance()->GetProgressProfit() * BigDecimal(12) *
                                 BigDecimal(static_cast<double>(0.1f));
        EXPECT_EQ(screen.amount, copper);
        EXPECT_EQ(screen.pence, pence);
        EXPECT_EQ(screen.txtAmounts[1]->text(), c.shownOnAdCard);
        // The wallet carries over from row to row, so the payouts are checked as differences.
        const BigDecimal copperBefore = home().copper;
        const BigDecimal penceBefore = home().pence;
        ASSERT_TRUE(ui.Press(c.select == 0 ? "HomeScreens/CustomerRewardLayer/Mask/Panel/Tip/btnClaim"
                                           : "HomeScreens/CustomerRewardLayer/Mask/Panel/Tip/btnAd"));
        EXPECT_FALSE(pendingAd) << "no ad is shown with a card or the perk";
        CloseRewards();
        EXPECT_EQ(home().copper - copperBefore, copper * BigDecimal(c.factor));
        EXPECT_EQ(home().pence - penceBefore, pence * BigDecimal(c.factor));
        EXPECT_EQ(home().adCard, c.cardsLeft);
        EXPECT_FALSE(screen.gameObject()->activeSelf());
    }
}

TEST_F(CustomerPayTest, WithoutPerkOrCardTheAdClaimPaysOnlyWhenTheAdDoes) {
    home().isNoAd = false;
    home().adCard = 0;
    CustomerRewardLayer& screen = OpenFor(10);
    const BigDecimal copperBefore = home().copper;
    ASSERT_TRUE(ui.Press("HomeScreens/CustomerRewardLayer/Mask/Panel/Tip/btnAd"));
    ASSERT_TRUE(pendingAd);
    // As long as CloseRewards waits for the popup to credit, so a payout started too early would
    // show in the next check.
    world.Step(6);
    EXPECT_EQ(home().copper, copperBefore) << "nothing before the ad pays";
    EXPECT_TRUE(screen.IsOpen());
    pendingAd();
    CloseRewards();
    // 10 Gain3 come to 100 copper, and the ad claim pays three times that.
    EXPECT_EQ(home().copper - copperBefore, BigDecimal(300));
}

TEST_F(CustomerPayTest, EventExpRowsShowOnlyFromStarLevelThreeWhileTheEventRuns) {
    struct Case {
        int level;
        int eventState;
        bool shown;
    };
    // Level 3 with the event off and level 2 with it on must both hide the rows, so neither
    // condition is enough alone.
    for (const Case c : {Case{2, 1, false}, Case{3, 0, false}, Case{3, 1, true}}) {
        home().level = c.level;
        OrderManager::Instance()->eventState = c.eventState;
        CustomerRewardLayer& screen = OpenFor(45);
        EXPECT_EQ(screen.txtExps[0]->gameObject()->activeInHierarchy(), c.shown) << c.level << "/" << c.eventState;
        // 45 Gain3 give 5 exp, tripled on the ad card. The text is set even in the cases where its
        // row is hidden.
        EXPECT_EQ(screen.txtExps[1]->text(), "15");
        ASSERT_TRUE(ui.Press("HomeScreens/CustomerRewardLayer/Mask/Panel/Tip/btnClaim"));
        CloseRewards();
    }
}

TEST_F(CustomerPayTest, TheEnginesBonusesRaiseTheCopperRateAndThePence) {
    EngineManager* engines = EngineManager::Instance();
    // Read before the bonuses are set, to serve as the amount without them.
    const BigDecimal plain = BuildManager::Instance()->GetProgressProfit() * BigDecimal(12) *
                             BigDecimal(static_cast<double>(0.1f));
    // Both bonuses add to a rate of 1: the copper goes from 60 to 60 x 1.5 = 90, and the pence are
    // doubled.
    engines->customCopperBonus = 0.5f;
    engines->customPenceBonus = 1.f;
    CustomerRewardLayer& screen = OpenFor(12);
    EXPECT_EQ(screen.amount, BigDecimal(60) * BigDecimal(1.5));
    EXPECT_EQ(screen.pence, plain * BigDecimal(2.0));
    ASSERT_TRUE(ui.Press("HomeScreens/CustomerRewardLayer/Mask/Panel/Tip/btnClaim"));
    CloseRewards();
}

}  // namespace

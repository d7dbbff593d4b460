// The trader's payment screen: the leaf bags by the trade partner's level, VIP and the engines'
// bonus, rounded half to even; what each claim pays by the wallet's ad state; the event exp from
// star level 3 while the event runs; and the tech feature announced after the first trader.
#include "UI/AirplaneRewardLayer.h"

#include <functional>

#include <gtest/gtest.h>

#include "Home/Airport.h"
#include "Home/Customer.h"
#include "Managers/BuildManager.h"
#include "Managers/EngineManager.h"
#include "Managers/OrderManager.h"
#include "Managers/PartnerManager.h"
#include "UI/ClaimButton.h"
#include "UI/NewFeatureLayer.h"
#include "UI/RewardLayer.h"
#include "engine/core/GameObject.h"
#include "support/HomeScreenWorld.h"

namespace {

using engine::BigDecimal;

// The duty under which LeafLevel looks up the partner whose level raises the leaf payment.
constexpr int kLeafDuty = 24;
constexpr const char* kClaim = "HomeScreens/AirplaneRewardLayer/Mask/Panel/Tip/btnClaim";
constexpr const char* kAdClaim = "HomeScreens/AirplaneRewardLayer/Mask/Panel/Tip/btnAd";

class TraderPayTest : public homescreens::HomeScreenTest {
protected:
    void SetUp() override {
        HomeScreenTest::SetUp();
        // Instead of showing an ad, this keeps the callback. A filled pendingAd tells a test that
        // an ad was asked for, and calling it stands for the ad having been watched.
        ClaimButton::showRewarded = [this](std::function<void()> onReward) { pendingAd = std::move(onReward); };
    }
    // The hook is static and captures this fixture, so it must be cleared before the fixture is
    // destroyed, or a later test could call into a dead object.
    void TearDown() override { ClaimButton::showRewarded = nullptr; }

    // A served trader that bought `goods` of `type`, and its payment screen open.
    AirplaneRewardLayer& OpenFor(int goods, GainsType type = GainsType::Gain4) {
        Customer* trader = OrderManager::Instance()->airport->customer.get();
        trader->type = 1;
        trader->gainType = type;
        trader->goodsMax = trader->goods = goods;
        router().OpenAirplaneRewardLayer();
        world.Step(1);  // its opening motion
        return *router().airplaneRewardLayer;
    }
    void CloseRewards() {
        world.Step(6);  // the reward popup credits as it closes by itself
        // A failed ASSERT in a helper leaves the helper alone; the calling test runs on.
        ASSERT_FALSE(router().rewardLayer->gameObject()->activeSelf());
    }
    static void LeafLevel(int level) { PartnerManager::Instance()->GetPartnerByDuty(kLeafDuty)->level = level; }

    std::function<void()> pendingAd;
};

TEST_F(TraderPayTest, LeafBagsByPartnerLevelVipAndBonusRoundHalfToEven) {
    struct Case {
        const char* name;
        int level;  // of the leaf partner: 0 gives 0 %, 5 gives 50 %, 10 gives 100 %
        bool vip;
        float bonus;
        int goods;
        int bags;
    };
    // The shares are added before they multiply the goods. VIP counts for 50 %, as 7 goods give
    // 10.5, so level 10 with VIP makes 20 * (1 + 1 + 0.5) = 50; multiplying the shares one after
    // the other would give 60.
    const Case cases[] = {
        {"level 0", 0, false, 0, 20, 20},
        {"50 %, 7.5 rounds up to even", 5, false, 0, 5, 8},
        {"50 %, 4.5 rounds down to even", 5, false, 0, 3, 4},
        {"VIP, 10.5 rounds down to even", 0, true, 0, 7, 10},
        {"100 % and VIP", 10, true, 0, 20, 50},
        {"engines' bonus", 0, false, 0.5f, 10, 15},
    };
    // The cases share one world, so partner level, VIP and bonus are all set anew in each round,
    // and the payment is measured as a difference in the wallet.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LeafLevel(c.level);
        home().isVip = c.vip;
        EngineManager::Instance()->tradeTicketBonus = c.bonus;
        AirplaneRewardLayer& screen = OpenFor(c.goods);
        EXPECT_EQ(screen.amount, BigDecimal(c.bags));
        const double leafBefore = home().leaf;
        ASSERT_TRUE(ui.Press(kClaim));
        CloseRewards();
        EXPECT_DOUBLE_EQ(home().leaf - leafBefore, c.bags);
    }
}

TEST_F(TraderPayTest, EachClaimPaysItsMultipleOfThePlainAmountsAndSpendsOnce) {
    struct Case {
        const char* name;
        bool noAd;
        int adCards;
        const char* button;
        int factor;
        // A card is spent by the ad claim even when the perk is there too: one card with the perk
        // leaves none, two cards without it leave one.
        int cardsLeft;
        const char* shownOnAdCard;  // leaf on card 1
    };
    // 20 items at level 0 pay 20 leaf.
    const Case cases[] = {
        {"plain", false, 0, kClaim, 1, 0, "60"},
        {"ad card", false, 2, kAdClaim, 3, 1, "60"},
        {"no-ads perk", true, 0, kAdClaim, 3, 0, "60"},
        {"perk and card: six times, and the card says so", true, 1, kAdClaim, 6, 0, "120"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        home().isNoAd = c.noAd;
        home().adCard = c.adCards;
        AirplaneRewardLayer& screen = OpenFor(20);
        EXPECT_EQ(screen.txtAmounts[1]->text(), c.shownOnAdCard);
        // The pence sum is not fixed by the case, so the plain amount is read from the screen
        // before the claim and the payment is compared with its multiple.
        const BigDecimal pence = screen.pence;
        const double leafBefore = home().leaf;
        const BigDecimal penceBefore = home().pence;
        ASSERT_TRUE(ui.Press(c.button));
        EXPECT_FALSE(pendingAd) << "no ad is shown with a card or the perk";
        CloseRewards();
        EXPECT_DOUBLE_EQ(home().leaf - leafBefore, 20.0 * c.factor);
        EXPECT_EQ(home().pence - penceBefore, pence * BigDecimal(c.factor));
        EXPECT_EQ(home().adCard, c.cardsLeft);
    }
}

TEST_F(TraderPayTest, WithoutPerkOrCardTheAdClaimPaysOnlyWhenTheAdDoes) {
    home().isNoAd = false;
    home().adCard = 0;
    AirplaneRewardLayer& screen = OpenFor(20);
    const double leafBefore = home().leaf;
    ASSERT_TRUE(ui.Press(kAdClaim));
    ASSERT_TRUE(pendingAd);
    // As long as CloseRewards waits for the popup to credit, so a payment made too early would
    // have arrived by now.
    world.Step(6);
    EXPECT_DOUBLE_EQ(home().leaf, leafBefore) << "nothing before the ad pays";
    EXPECT_TRUE(screen.IsOpen());
    pendingAd();
    CloseRewards();
    // The 20 plain leaf three times, the same factor as with a card or the perk.
    EXPECT_DOUBLE_EQ(home().leaf - leafBefore, 60);
}

TEST_F(TraderPayTest, EventExpIsShownAndGrantedOnlyFromStarLevelThreeWhileTheEventRuns) {
    struct Case {
        int level;
        int eventState;
        bool granted;
    };
    // The first two cases each miss one condition, the star level or the running event; the third
    // meets both.
    for (const Case c : {Case{2, 1, false}, Case{3, 0, false}, Case{3, 1, true}}) {
        // Joins both numbers into one trace value, such as 31 for level 3 with state 1.
        SCOPED_TRACE(c.level * 10 + c.eventState);
        home().level = c.level;
        OrderManager* orders = OrderManager::Instance();
        orders->eventState = c.eventState;
        AirplaneRewardLayer& screen = OpenFor(21, GainsType::Gain3);
        // The amount is worked out in all three cases. What depends on level and event is whether
        // it is shown and paid.
        EXPECT_EQ(screen.eventExp, 3);
        EXPECT_EQ(screen.txtExps[0]->gameObject()->activeInHierarchy(), c.granted);
        const int expBefore = orders->eventExp;
        ASSERT_TRUE(ui.Press(kClaim));
        CloseRewards();
        EXPECT_EQ(orders->eventExp - expBefore, c.granted ? 3 : 0);
    }
}

TEST_F(TraderPayTest, TheFirstTraderPaidAnnouncesTheTechFeatureOnceTheRewardsAreTaken) {
    // The button must start out unavailable, or the announcement at the end would prove nothing.
    ASSERT_FALSE(UIHomeManager::GetBtnAvailable(hud().btnTech.get()));
    OpenFor(20);
    ASSERT_TRUE(ui.Press(kClaim));
    CloseRewards();
    world.Step(1);
    ASSERT_TRUE(router().newFeatureLayer->gameObject()->activeSelf());
}

}  // namespace

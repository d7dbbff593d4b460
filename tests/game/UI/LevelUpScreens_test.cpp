// The star and adventure level-up popups on the real home scene, claimed with the buttons a
// player presses: what each card pays, and what a star level queues and unlocks.
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "support/GameSceneTest.h"
#include "Data/CfgLevel.h"
#include "Data/CfgStar.h"
#include "Home/GemMerchant.h"
#include "Home/IslandRoster.h"
#include "Home/Slime.h"
#include "Managers/BuildManager.h"
#include "Managers/HomeManager.h"
#include "Managers/LayerHomeManager.h"
#include "Managers/SaveKeys.h"
#include "Managers/Storage.h"
#include "Scenes/SceneNames.h"
#include "UI/LevelStarUpLayer.h"
#include "UI/LevelUpLayer.h"
#include "engine/core/GameObject.h"
#include "support/UiDriver.h"

namespace {

using engine::BigDecimal;

// Panel paths are given from the scene's root object down, and the tests append the button or text
// they need.
const std::string kStar = "HomeScreens/LevelStarUpLayer/Mask/Panel/";
const std::string kAdventure = "HomeScreens/LevelUpLayer/Mask/Panel/";
const std::string kRewardClose = "HomeScreens/RewardLayer/Mask";

class LevelUpScreensTest : public gametest::GameSceneTest {
protected:
    // Brings the home scene up from a prepared save and caches the managers. Tests call it first,
    // since home and router are null until it has run.
    void OpenIsland() {
        // The save is written before Open, so the scene starts from these values: tutorial over,
        // no pence and every slime alive at full health.
        engine::SaveStore& store = GameSaveStore();
        SaveKeys::guide.Save(store, GuideMeta{false, GuideMeta::kOver});
        SaveKeys::pence.Save(store, BigDecimal(0));
        SaveKeys::slimeField.Save(store, SlimeFieldMeta{std::vector<SlimeMeta>(IslandRoster::kSlimes, SlimeMeta{Slime::kAlive, 0, Slime::kFullHp})});
        Open(SceneNames::home);
        world.Step(3.f);  // the walk in
        home = HomeManager::Instance();
        router = LayerHomeManager::Instance();
        // Drops callbacks queued while the scene opened, so a later count of the queue covers just
        // what the level-up adds.
        home->tweenCallbacks.clear();
    }
    // Opens the star screen at `level` and waits until its buttons take presses.
    void OpenStarUp(int level) {
        // The level is set directly and before the screen opens, because the card's profit and the
        // follow-up depend on it.
        home->level = level;
        router->OpenLevelStarUpLayer();
        // Waits at most 60 frames. A failed ASSERT returns from this helper alone, so the calling
        // test still runs on.
        ASSERT_GT(StepUntil([&] { return router->levelStarUpLayer->isClickable; }, 2 * 30), 0);
        world.Step(0.3f);  // the claim row slides in
    }
    // Once the claimed screen has gone, the player taps the reward popup away.
    void CloseRewards() {
        // The popup is checked half a second after the claim, then gets another 1.5 seconds before
        // the tap, and a last second lets its close finish.
        world.Step(0.5f);
        ASSERT_TRUE(router->rewardLayer->IsOpen());
        world.Step(1.5f);
        ASSERT_TRUE(ui.Press(kRewardClose));
        world.Step(1.f);
    }
    // Rows are indexed from zero, so level 4 reads row 3.
    int StarGems(int level) const { return CfgStar::Instance().GetData(level - 1)->gem; }

    HomeManager* home = nullptr;
    LayerHomeManager* router = nullptr;
    test::UiDriver ui{world.engine(), [this](int frames) { world.StepFrames(frames); }};
};

TEST_F(LevelUpScreensTest, TheFreeStarCardPaysHalfTheProfitAndTenDiamondsWhateverTheRowSays) {
    OpenIsland();
    OpenStarUp(4);
    // Profit and balances are read before the claim, so the expected sums do not depend on
    // anything the claim changes.
    const BigDecimal profit = router->levelStarUpLayer->profit;
    EXPECT_EQ(profit, BuildManager::Instance()->GetProgressProfit() * BigDecimal(0.5));
    const double diamonds = home->diamond;
    const BigDecimal pence = home->pence;
    ASSERT_TRUE(ui.Press(kStar + "Tip/btnFree"));
    // Both presses must land, yet the balance below rises by one payment. That shows the claim
    // itself guards against repeats, not a button that stopped taking presses.
    ASSERT_TRUE(ui.Press(kStar + "Tip/btnFree")) << "the second press reaches the button";
    CloseRewards();
    EXPECT_EQ(home->diamond, diamonds + LevelStarUpLayer::kFreeDiamonds) << "one claim for two presses";
    EXPECT_EQ(home->pence, pence + profit);
}

TEST_F(LevelUpScreensTest, TheAdStarCardWithThePerkAndACardSpendsOneAndPaysDouble) {
    OpenIsland();
    // Perk and card are in place before the screen opens. With both, the press claims at once and
    // the count drops from 2 to 1.
    home->isNoAd = true;
    home->adCard = 2;
    OpenStarUp(4);
    const BigDecimal profit = router->levelStarUpLayer->profit;
    const double diamonds = home->diamond;
    const BigDecimal pence = home->pence;
    ASSERT_TRUE(ui.Press(kStar + "Tip/btnAd"));
    EXPECT_EQ(home->adCard, 1);
    CloseRewards();
    EXPECT_EQ(home->diamond, diamonds + 2 * StarGems(4));
    // The card doubles both rewards: twice the row's gems, and the profit times the ad factor
    // times two.
    EXPECT_EQ(home->pence, pence + profit * BigDecimal(LevelStarUpLayer::kAdPenceFactor * 2));
}

// What a new star level queues behind the reward popup (the screen it opens when its turn comes)
// and whether it sets out the gem merchant at once.
struct FollowUp {
    int level;
    bool noAd;
    // Name of the screen object under HomeScreens, or nullopt when the level queues nothing.
    std::optional<std::string> queued;
    bool merchant;

    friend void PrintTo(const FollowUp& f, std::ostream* os) { *os << "level " << f.level << (f.noAd ? " no-ads" : ""); }
};

class StarFollowUpTest : public LevelUpScreensTest, public ::testing::WithParamInterface<FollowUp> {};

TEST_P(StarFollowUpTest, TheLevelsStepRunsAfterTheRewardPopup) {
    const FollowUp& f = GetParam();
    OpenIsland();
    home->isNoAd = f.noAd;
    GemMerchant* merchant = BuildManager::Instance()->gemMerchant.get();
    // Hidden first, so finding the merchant active later can only come from the level-up.
    merchant->gameObject()->SetActive(false);
    OpenStarUp(f.level);
    ASSERT_TRUE(ui.Press(kStar + "Tip/btnFree"));
    // Looks while the reward popup is still to be closed: the merchant must already be out, while
    // the queued screen still waits in tweenCallbacks.
    world.Step(0.5f);
    EXPECT_EQ(merchant->gameObject()->activeSelf(), f.merchant);
    EXPECT_EQ(home->tweenCallbacks.size(), f.queued ? 1u : 0u);
    CloseRewards();
    EXPECT_TRUE(home->tweenCallbacks.empty()) << "the popup's close runs it";
    if (f.queued) {
        engine::GameObject* screen = test::UiDriver::Find("HomeScreens/" + *f.queued);
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(screen->activeSelf());
    }
}

// Levels 2 and 16 run with and without the no-ads perk, since their offer is dropped for a player
// who has it. Level 3 both queues a screen and sets out the merchant, and level 11 does neither.
INSTANTIATE_TEST_SUITE_P(Levels, StarFollowUpTest,
                         ::testing::Values(FollowUp{2, false, "NoAdLayer", false}, FollowUp{2, true, std::nullopt, false},
                                           FollowUp{16, false, "NoAdLayer", false}, FollowUp{16, true, std::nullopt, false},
                                           FollowUp{3, false, "NewFeatureLayer", true}, FollowUp{4, false, "PackFrame1", false},
                                           FollowUp{8, false, "VipLayer", false}, FollowUp{15, false, "PackFrame0", false},
                                           FollowUp{11, false, std::nullopt, false}));

TEST_F(LevelUpScreensTest, TheAdventureAdCardPaysTheRowsDiamondsUndoubledOnItsText) {
    OpenIsland();
    home->levelAdv = 5;
    home->isNoAd = true;
    home->adCard = 1;
    router->OpenLevelUpLayer();
    world.Step(1.5f);
    // Adventure level 5 reads row 4. The text shows that row's plain amount, while the claim with
    // a card pays twice as much.
    const int diamondsOfRow = CfgLevel::Instance().GetData(4)->diamond;
    EXPECT_EQ(test::UiDriver::TextOf(kAdventure + "Card1/Diamond/txt"), std::to_string(diamondsOfRow));
    const double diamonds = home->diamond;
    ASSERT_TRUE(ui.Press(kAdventure + "Tip/btnAd"));
    EXPECT_EQ(home->adCard, 0);
    CloseRewards();
    EXPECT_EQ(home->diamond, diamonds + 2 * diamondsOfRow);
    EXPECT_FALSE(router->levelUpLayer->gameObject()->activeSelf());
}

TEST_F(LevelUpScreensTest, TheFreeAdventureCardGrantsNoDiamonds) {
    OpenIsland();
    home->levelAdv = 5;
    router->OpenLevelUpLayer();
    world.Step(1.5f);
    const double diamonds = home->diamond;
    ASSERT_TRUE(ui.Press(kAdventure + "Tip/btnFree"));
    world.Step(1.f);
    EXPECT_FALSE(router->levelUpLayer->gameObject()->activeSelf());
    // No reward popup opens on this path, so the test steps the world itself instead of calling
    // CloseRewards, which asserts an open popup.
    EXPECT_FALSE(router->rewardLayer->IsOpen());
    EXPECT_EQ(home->diamond, diamonds);
}

}  // namespace

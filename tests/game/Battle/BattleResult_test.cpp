// The battle result screens, opened by the battle's router as a won or lost battle opens them and
// pressed through the UI driver: what a stage win pays and writes into the hand-off record for
// the island, the doubled claim by the ad convention, the guarded presses, the lost view's
// buttons and the challenge screen's titles.
#include <array>
#include <string>

#include <gtest/gtest.h>

#include "Data/CfgReward.h"
#include "Managers/FabManager.h"
#include "Managers/LayerManager.h"
#include "Managers/SaveKeys.h"
#include "Managers/Storage.h"
#include "UI/BattleEndLayer.h"
#include "UI/ChallengeEndLayer.h"
#include "game/Battle/BattleSceneWorld.h"
#include "support/CaseNames.h"

namespace {

using engine::BigDecimal;

// Both view prefixes end in a slash, so each check only appends the child's name.
const std::string kWon = "LayerManager/BattleEndLayer/Mask/Panel/Won/";
const std::string kLost = "LayerManager/BattleEndLayer/Mask/Panel/Lost/";
// The base income behind the expected coins: 1000 x 8 pickups x 0.25 gives the 2000 of the first
// box, and the second box shows twice that.
constexpr int kPenceBase = 1000;
constexpr int kPickups = 8;

// Each test ends a battle through the router and then reads two places, the screen's widgets and
// the FabManager record that goes back to the island.
class BattleResultTest : public gametest::BattleSceneWorld {
protected:
    BattleResultTest() { engine::Localization::Instance().SetCurrentLanguage("English"); }

    // A stage battle of `map` whose hero picked up kPickups coppers, ended with `result`.
    void EndStage(int map, int result) {
        // HandOff runs this switch after the scene is opened but before its first frame, so the
        // pickups are there when the battle starts.
        HandOff(0, map, 0, [](GameManager& game) { game.penceNum = kPickups; });
        // Set after HandOff because HandOff is what creates the FabManager; the result screen
        // opened on the next line works its coins out from this base.
        FabManager::Instance()->pence = BigDecimal(kPenceBase);
        LayerManager::Instance()->OpenBattleEndLayer(result);
    }
    BattleEndLayer& screen() { return *LayerManager::Instance()->battleEndLayer; }
    // True only if the object exists and it and all its parents are active. A path that finds
    // nothing counts as not shown.
    static bool Shown(const std::string& path) {
        const engine::GameObject* object = test::UiDriver::Find(path);
        return object && object->activeInHierarchy();
    }
    // The chests are up and the claim row has risen.
    void WaitForTheClaims() { ASSERT_GT(StepUntil([&] { return screen().clickable; }, 2 * kFramesPerSecond), 0); }
    // The wallet as the island saved it (the battle reads it whole or not at all).
    static void SaveWallet(int adCards, bool noAdPerk) {
        // The diamonds play no part in these tests, but all three values have to be saved for the
        // battle to take the wallet.
        SaveKeys::diamond.Save(GameSaveStore(), 0);
        SaveKeys::adCard.Save(GameSaveStore(), adCards);
        SaveKeys::isNoAd.Save(GameSaveStore(), noAdPerk);
    }
};

// One stage and the reward rows its win shows. The four stages used step through the unlocks: none
// at 3, honor and cloth at 4, exp at 6, engine at 16.
struct StageWin {
    int map;
    bool honorShown;  // honor and cloth bag rows
    bool engineShown;
    bool expShown;

    // GoogleTest finds this friend by argument lookup and prints the case as, for example, Map16
    // instead of its raw bytes.
    friend void PrintTo(const StageWin& c, std::ostream* os) { *os << "Map" << c.map; }
};

class StageWinTest : public BattleResultTest, public ::testing::WithParamInterface<StageWin> {};

TEST_P(StageWinTest, APlainClaimWritesTheStagesRewardsAndOneBoxIntoTheRecord) {
    const StageWin win = GetParam();
    EndStage(win.map, 1);
    WaitForTheClaims();
    // Honor and cloth sit in different boxes but appear together, so one flag covers both.
    EXPECT_EQ(Shown(kWon + "Box0/Rows/Honor"), win.honorShown);
    EXPECT_EQ(Shown(kWon + "Box1/Rows/Cloth"), win.honorShown);
    EXPECT_EQ(Shown(kWon + "Box0/Rows/Engine"), win.engineShown);
    EXPECT_EQ(Shown(kWon + "Box1/Rows/Exp"), win.expShown);
    EXPECT_TRUE(Shown(kWon + "Box0/Rows/Pence"));
    EXPECT_EQ(test::UiDriver::TextOf(kWon + "Box0/Rows/Pence/txt"), "2000") << "1,000 x 8 pickups x 0.25";
    EXPECT_EQ(test::UiDriver::TextOf(kWon + "Box1/Rows/Pence/txt"), "4000");
    EXPECT_EQ(test::UiDriver::TextOf(kWon + "txtWave"), "Stage " + std::to_string(win.map));

    ASSERT_TRUE(Press((kWon + "Tip/btnClaim").c_str()));
    const FabManager& record = *FabManager::Instance();
    // The expected honor and exp come from the same config row the stage uses, so a change of the
    // table's numbers does not break the test.
    const RewardData& row = *CfgReward::Instance().GetData(win.map);
    EXPECT_TRUE(record.result);
    EXPECT_EQ(record.honor, row.honor);
    // A hidden exp row must also pay nothing: at stages 3 and 4 the record stays at 0 even if the
    // table's row holds a value.
    EXPECT_EQ(record.exp, win.expShown ? row.exp : 0);
    EXPECT_EQ(record.pence, BigDecimal(2000));
    // The bag count may be one of two picked by a roll, so the test takes the number the screen
    // settled on.
    const int bags = screen().equipNum;
    // A plain claim gives one box in the first slot and none in the second; the last two slots
    // hold the bags of the rows shown. Stage 4 with 2 bags gives {1, 0, 2, 0}, stage 16 gives {1,
    // 0, 2, 2}.
    EXPECT_EQ(record.boxList, (std::array<int, 4>{1, 0, win.honorShown ? bags : 0, win.engineShown ? bags : 0}));
    EXPECT_FALSE(record.isAd);
    EXPECT_EQ(record.battleMap, win.map + 1) << "the island goes on to the next stage";
    EXPECT_GT(StepUntil([] { return LayerManager::Instance()->loadingLayer->gameObject()->activeSelf(); }, kFramesPerSecond), 0)
        << "the trip home starts";
}

INSTANTIATE_TEST_SUITE_P(Stages, StageWinTest,
                         ::testing::Values(StageWin{3, false, false, false}, StageWin{4, true, false, false},
                                           StageWin{6, true, false, true}, StageWin{16, true, true, true}),
                         test::PrintedName());

// One wallet and what the doubled claim makes of it. A card lifts the claim to the quadruple only
// when the perk is owned too; a card without the perk merely pays for the double.
struct DoubledClaim {
    const char* name;
    int adCards;
    bool noAdPerk;
    int k;  // 2 for the quadruple, 1 otherwise
    int cardsLeft;

    friend void PrintTo(const DoubledClaim& c, std::ostream* os) { *os << c.name; }
};

class DoubledClaimTest : public BattleResultTest, public ::testing::WithParamInterface<DoubledClaim> {};

TEST_P(DoubledClaimTest, TheDoubledClaimPaysByTheWalletsAdConvention) {
    const DoubledClaim claim = GetParam();
    // The wallet has to be saved before EndStage, because the battle that EndStage starts is what
    // reads it.
    SaveWallet(claim.adCards, claim.noAdPerk);
    // Stage 20 lies beyond all the unlocks checked above, so every reward row takes part in the
    // multiplication.
    constexpr int kMap = 20;
    EndStage(kMap, 1);
    WaitForTheClaims();
    EXPECT_EQ(Shown(kWon + "Tip/btnDouble/adCard"), claim.adCards > 0) << "the badge shows the ad cards";
    ASSERT_TRUE(Press((kWon + "Tip/btnDouble").c_str()));
    const FabManager& record = *FabManager::Instance();
    const RewardData& row = *CfgReward::Instance().GetData(kMap);
    // The perk with two cards has k = 2, so everything is paid four times and the coins come to
    // 8000; the other two wallets get 4000.
    const int times = 2 * claim.k;
    const int bags = screen().equipNum;
    EXPECT_TRUE(bags == 1 || bags == 2) << "one of the row's two counts";
    EXPECT_EQ(record.honor, row.honor * times);
    EXPECT_EQ(record.exp, row.exp * times);
    EXPECT_EQ(record.pence, BigDecimal(2000 * times));
    // The doubled claim leaves the plain box slot empty and puts k boxes in the second slot. With
    // k = 2 and 2 bags the list is {0, 2, 8, 8}.
    EXPECT_EQ(record.boxList, (std::array<int, 4>{0, claim.k, times * bags, times * bags}));
    EXPECT_TRUE(record.isAd);
    // The running battle and the save are checked separately, since a card spent in only one of
    // them would come back or vanish on the next load.
    EXPECT_EQ(game().adCard, claim.cardsLeft);
    EXPECT_EQ(SaveKeys::adCard.Load(GameSaveStore()), claim.cardsLeft) << "a spent card is saved";
}

INSTANTIATE_TEST_SUITE_P(Wallets, DoubledClaimTest,
                         ::testing::Values(DoubledClaim{"PerkWithoutCards", 0, true, 1, 0},
                                           DoubledClaim{"PerkWithTwoCards", 2, true, 2, 1},
                                           DoubledClaim{"OneCardNoPerk", 1, false, 1, 0}),
                         test::PrintedName());

TEST_F(BattleResultTest, WithoutAReadyAdTheDoubledClaimWaitsAndThePlainClaimStillWorks) {
    SaveWallet(0, false);
    EndStage(3, 1);
    WaitForTheClaims();
    // The press itself succeeds, as the button is there and can be hit; only the reward stays
    // away.
    ASSERT_TRUE(Press((kWon + "Tip/btnDouble").c_str()));
    EXPECT_EQ(FabManager::Instance()->boxList, (std::array<int, 4>{})) << "headless runs have no ad to watch";
    EXPECT_FALSE(screen().clickable) << "a press is taken";
    ASSERT_TRUE(Press((kWon + "Tip/btnClaim").c_str()));
    EXPECT_EQ(FabManager::Instance()->boxList, (std::array<int, 4>{})) << "too soon after the last press";
    // The extra tenth of a second carries the clock clearly past the pause, so the next press is
    // accepted.
    world.Step(BattleEndLayer::kPressPause + 0.1f);
    ASSERT_TRUE(Press((kWon + "Tip/btnClaim").c_str()));
    EXPECT_EQ(FabManager::Instance()->boxList, (std::array<int, 4>{1, 0, 0, 0}));
}

TEST_F(BattleResultTest, NoClaimIsTakenWhileTheChestsComeUp) {
    EndStage(3, 1);
    world.StepFrames(2);
    EXPECT_FALSE(Shown(kWon + "Tip")) << "the claim row waits for the chests";
    // The button is still hidden and cannot be pressed, so the claim is called directly to show
    // that it guards itself.
    screen().DoReward(0);
    EXPECT_EQ(FabManager::Instance()->boxList, (std::array<int, 4>{}));
    EXPECT_EQ(FabManager::Instance()->battleMap, 3);
}

TEST_F(BattleResultTest, TheLostViewOffersHomeAndRetryAfterItsTitleAndKeepsTheStage) {
    // A result of -1 opens the lost view, 1 the won view.
    EndStage(12, -1);
    EXPECT_TRUE(Shown(kLost));
    EXPECT_FALSE(Shown(kWon));
    EXPECT_FALSE(Shown(kLost + "btnRetry"));
    EXPECT_EQ(test::UiDriver::TextOf("LayerManager/BattleEndLayer/Mask/Panel/Title"), "Defeated");
    ASSERT_GT(StepUntil([&] { return Shown(kLost + "btnBack") && screen().clickable; }, 2 * kFramesPerSecond), 0);
    // This reference stays good through the change to the home scene because the record is kept
    // across loads.
    const FabManager& record = *FabManager::Instance();
    EXPECT_FALSE(record.result);
    ASSERT_TRUE(Press((kLost + "btnBack").c_str()));
    ASSERT_GT(StepUntilScene(SceneNames::home, 3 * kFramesPerSecond), 0);
    EXPECT_EQ(record.battleMap, 12) << "a lost stage is fought again";
}

TEST_F(BattleResultTest, PickingTheBagCountTakesOneNumberOrOneOfTwoByTheRoll) {
    // A single number ignores the roll. With two numbers a roll below 0.5 takes the first and 0.5
    // itself already takes the second.
    EXPECT_EQ(BattleEndLayer::PickEquipNum("3", 0.9f), 3);
    EXPECT_EQ(BattleEndLayer::PickEquipNum("2;3", 0.49f), 2);
    EXPECT_EQ(BattleEndLayer::PickEquipNum("2;3", 0.5f), 3);
}

struct ChallengeLoss {
    int mode;
    bool timeUpShown;

    friend void PrintTo(const ChallengeLoss& c, std::ostream* os) { *os << "Mode" << c.mode; }
};

class ChallengeLossTest : public BattleResultTest, public ::testing::WithParamInterface<ChallengeLoss> {};

TEST_P(ChallengeLossTest, ALostChallengeShowsTheTitleOfItsMode) {
    // A mode other than 0 makes HandOff open the deck battle scene instead of the seasons one.
    HandOff(GetParam().mode, 4);
    LayerManager::Instance()->OpenBattleEndLayer(-1);
    const std::string lost = "LayerManager/ChallengeEndLayer/Mask/Panel/Lost/";
    // Exactly one of the two titles may show, so the second check is the first one turned round;
    // mode 2 is the one that shows titleTime.
    EXPECT_EQ(Shown(lost + "titleTime"), GetParam().timeUpShown);
    EXPECT_EQ(Shown(lost + "title"), !GetParam().timeUpShown);
    EXPECT_FALSE(FabManager::Instance()->result);
    ASSERT_GT(StepUntil([&] { return LayerManager::Instance()->challengeEndLayer->clickable; }, 2 * kFramesPerSecond), 0);
    EXPECT_TRUE(Shown(lost + "btnRetry"));
}

INSTANTIATE_TEST_SUITE_P(Modes, ChallengeLossTest,
                         ::testing::Values(ChallengeLoss{1, false}, ChallengeLoss{2, true}, ChallengeLoss{3, false}),
                         test::PrintedName());

}  // namespace

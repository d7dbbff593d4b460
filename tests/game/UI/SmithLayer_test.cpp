// The forge played through its buttons on the home scene: what a forge costs and what it grants,
// shortages, the multiplier, giving up, skipping, the third round's sure pick, three wins, and the
// 30-minute period on opening and while open.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "Data/CfgWeapon.h"
#include "Managers/SaveManager.h"
#include "Managers/WeaponManager.h"
#include "UI/CardSmith.h"
#include "UI/DiamondFrame.h"
#include "UI/ForgeRules.h"
#include "UI/ResourseFrame.h"
#include "UI/SmithLayer.h"
#include "support/HomeScreenWorld.h"
#include "support/WeaponSteps.h"
#include "support/CaseNames.h"

namespace {

using engine::TimeSpan;

// Scene paths for UiDriver. Renaming an object on the way breaks the lookups here, not the build.
const std::string kForge = "HomeScreens/SmithLayer/Mask/Panel/";
const std::string kButtons = kForge + "Buttons/";

// Plays the forge by pressing its buttons and then checks the saved state, the wallet and the
// texts shown. Tests set up weapons and money first, then call Open, because opening draws the
// cards and decides which controls show.
class SmithLayerTest : public homescreens::HomeScreenTest {
protected:
    void SetUp() override {
        HomeScreenTest::SetUp();
        forge = router().smithLayer.get();
        ASSERT_NE(forge, nullptr);
        // Starts the 30-minute period now. With an old time, opening would find the period over
        // and could redraw the cards or move to the next round.
        meta().refreshTime = world.clock().Now();
    }
    SmithMeta& meta() { return SaveManager::Instance()->smithMeta; }
    WeaponManager& weapons() { return *WeaponManager::Instance(); }
    // Call before Open: the number of owned weapons decides whether the multiplier and the skip
    // are shown, and which cards are offered.
    void Own(std::initializer_list<int> ids) {
        for (int id : ids) weapons().AddWeapon(WeaponMeta{id, 1, 0});
    }
    void Open() {
        router().OpenSmithLayer();
        WaitForButtons();
    }
    // Runs frames until the forge takes input again, 600 at most so that a stuck animation fails
    // instead of hanging. The reveal of a won card waits for a tap, so each frame tries to tap it
    // away.
    void WaitForButtons() {
        for (int frame = 0; frame < 30 * 20 && !forge->clickable; ++frame) {
            test::TapAwayTheReveal(ui);
            world.StepFrames(1);
        }
        ASSERT_TRUE(forge->clickable) << "the buttons come back";
        world.Step(1);  // the all-won check after the buttons
    }
    // Looks at the whole chain of parents, so a button that is switched on inside a hidden panel
    // counts as not shown.
    bool Shown(const std::string& button) { return test::UiDriver::Find(kButtons + button)->activeInHierarchy(); }
    // A forge through the button that shows, played until the buttons are back.
    void Forge() {
        // The first forge of a round goes through btnForge and is paid in tickets; after a win
        // btnContinue takes its place and is paid in diamonds.
        ASSERT_TRUE(ui.Press(kButtons + (Shown("btnForge") ? "btnForge" : "btnContinue")));
        // A shortage opens a popup and leaves clickable true, so this helper needs the price to be
        // in the wallet beforehand.
        ASSERT_FALSE(forge->clickable) << "the forge was paid and rolls";
        WaitForButtons();
    }
    int Won() { return meta().WonCount(); }
    // Gives the lowest won index, or -1 if there is none. Check Won() before using the result as
    // an index.
    int WonCard() {
        for (int i = 0; i < SmithMeta::kCards; ++i)
            if (meta().IsWon(i)) return i;
        return -1;
    }
    // A weapon not owned counts as 0 cards, so a difference before and after a win needs no
    // special case.
    int Cards(int cfgId) {
        const WeaponMeta* owned = weapons().GetWeaponMeta(cfgId);
        return owned ? owned->card : 0;
    }
    // The toggles are numbered from 0: x2 is Toggle1.
    void PickMulti(int multi) { ASSERT_TRUE(ui.Press(kButtons + "Toggles/Toggle" + std::to_string(multi - 1))); }

    SmithLayer* forge = nullptr;
};

TEST_F(SmithLayerTest, OpeningDrawsTheRoundsThreeCardsOfItsRowsQualities) {
    Own({1, 3});
    Open();
    // Rounds count from 0 in the data and from 1 on screen, so row 0 goes with the text "1/20".
    const ForgeRules::Round row = ForgeRules::ReadRound(0);
    std::set<int> ids;
    for (int i = 0; i < SmithMeta::kCards; ++i) {
        SCOPED_TRACE(i);
        const int id = (*meta().cardId)[static_cast<std::size_t>(i)];
        const WeaponData* weapon = CfgWeapon::Instance().GetData(id);
        ASSERT_NE(weapon, nullptr);
        EXPECT_EQ(weapon->quality, row.quality[static_cast<std::size_t>(i)]);
        const ForgeRules::QualityCards range = ForgeRules::CardsOf(weapon->quality);
        const int count = (*meta().counts)[static_cast<std::size_t>(i)];
        EXPECT_GE(count, range.least);
        EXPECT_LE(count, range.most);
        ids.insert(id);
        const std::string card = kForge + "Cards/Card" + std::to_string(i);
        EXPECT_EQ(test::UiDriver::TextOf(card + "/count/txtCount"), std::to_string(count));
        EXPECT_EQ(test::UiDriver::TextOf(card + "/weapon/txtRate"), ForgeRules::RateText(row.rate[static_cast<std::size_t>(i)]));
    }
    EXPECT_EQ(ids.size(), 3u) << "the row's two quality-1 cards are different weapons";
    EXPECT_EQ(test::UiDriver::TextOf(kForge + "Progress/bg/txtRound"), "1/20");
    EXPECT_EQ(test::UiDriver::TextOf(kButtons + "btnForge/txtPrice"), "100");
    EXPECT_TRUE(Shown("btnRefresh"));
    EXPECT_FALSE(Shown("btnGiveup"));
}

TEST_F(SmithLayerTest, ForgingPaysTicketsAndGrantsTheWonCardsTimesTheMultiplier) {
    Own({1, 3});
    home().weaponTicket = 500;
    Open();
    PickMulti(2);
    EXPECT_EQ(test::UiDriver::TextOf(kButtons + "btnForge/txtPrice"), "200");
    // Read after Open, because the three card ids are drawn on opening.
    const std::array<int, 3> before{Cards((*meta().cardId)[0]), Cards((*meta().cardId)[1]), Cards((*meta().cardId)[2])};
    Forge();
    // A forge costs 100 tickets, doubled at x2: 500 - 200 = 300.
    EXPECT_EQ(home().weaponTicket, 300);
    ASSERT_EQ(Won(), 1);
    const int card = WonCard();
    const int id = (*meta().cardId)[static_cast<std::size_t>(card)];
    EXPECT_EQ((*meta().received)[static_cast<std::size_t>(card)], 2) << "the multiplier it was won with";
    // The grant is the drawn count times the multiplier: a card showing 7 adds 14 at x2.
    EXPECT_EQ(Cards(id) - before[static_cast<std::size_t>(card)], 2 * (*meta().counts)[static_cast<std::size_t>(card)]);
    EXPECT_TRUE(test::UiDriver::Find(kForge + "Cards/Card" + std::to_string(card) + "/weapon/got")->activeSelf());
    EXPECT_FALSE(Shown("btnForge"));
    EXPECT_TRUE(Shown("btnGiveup"));
    EXPECT_FALSE(Shown("btnRefresh")) << "no skip once a card is won";
    EXPECT_EQ(test::UiDriver::TextOf(kButtons + "btnContinue/txtPrice"), "300") << "150 diamonds at x2";

    // Reopened at x1, the won card keeps the first extra back and its doubled count.
    PickMulti(1);
    forge->Close();
    world.Step(1);
    Open();
    const std::string won = kForge + "Cards/Card" + std::to_string(card);
    // One extra back stands for x2. It follows the multiplier stored in received, not the toggle,
    // which is at x1 by now.
    EXPECT_TRUE(test::UiDriver::Find(won + "/extra1")->activeSelf());
    EXPECT_FALSE(test::UiDriver::Find(won + "/extra2")->activeSelf());
    EXPECT_EQ(test::UiDriver::TextOf(won + "/count/txtCount"), std::to_string(2 * (*meta().counts)[static_cast<std::size_t>(card)]));
}

TEST_F(SmithLayerTest, TheSecondAndThirdForgesCostDiamondsAndThreeWinsMoveToTheNextRound) {
    Own({1, 3});
    home().weaponTicket = 100;
    // Exactly enough for the second and third forge at x1: 150 + 450 = 600.
    home().diamond = 600;
    Open();
    Forge();
    EXPECT_EQ(test::UiDriver::TextOf(kButtons + "btnContinue/txtPrice"), "150");
    Forge();
    EXPECT_EQ(home().diamond, 450);
    EXPECT_EQ(test::UiDriver::TextOf(kButtons + "btnContinue/txtPrice"), "450");
    Forge();
    EXPECT_EQ(home().diamond, 0);
    // Forge ends with the second in which the all-won check runs. That check can start the next
    // round and lock the buttons again, so wait once more.
    WaitForButtons();
    EXPECT_EQ(meta().round, 1) << "all three won: the next round";
    EXPECT_EQ(Won(), 0);
    EXPECT_EQ(test::UiDriver::TextOf(kForge + "Progress/bg/txtRound"), "2/20");
    EXPECT_TRUE(Shown("btnForge"));
}

TEST_F(SmithLayerTest, ShortagesOpenTheirPopupAndChangeNothing) {
    Own({1, 3});
    // Short of the 300 that x3 costs, yet enough for one forge at x1 later in this test.
    home().weaponTicket = 250;
    Open();
    PickMulti(3);
    const SmithMeta saved = meta();
    ASSERT_TRUE(ui.Press(kButtons + "btnForge"));
    EXPECT_TRUE(router().resourseFrame->gameObject()->activeSelf());
    EXPECT_EQ(router().resourseFrame->index, 1);
    EXPECT_TRUE(test::UiDriver::Find("HomeScreens/ResourseFrame/Mask/Panel/Content1")->activeSelf());
    EXPECT_FALSE(test::UiDriver::Find("HomeScreens/ResourseFrame/Mask/Panel/Content2")->activeSelf());
    EXPECT_EQ(home().weaponTicket, 250);
    EXPECT_EQ(meta(), saved);
    EXPECT_TRUE(forge->clickable);
    router().resourseFrame->Close();
    world.Step(1);

    PickMulti(1);
    // One diamond below the 150 of the second forge. The forge that follows still works, because
    // it is paid in tickets.
    home().diamond = 149;
    Forge();
    ASSERT_TRUE(ui.Press(kButtons + "btnContinue"));
    EXPECT_TRUE(router().diamondFrame->gameObject()->activeSelf());
    EXPECT_EQ(home().diamond, 149);
    EXPECT_EQ(Won(), 1);

    home().weaponTicket = 49;
    router().diamondFrame->Close();
    world.Step(1);
    // The skip is hidden once a card is won, so the round is given up first, which is free, to
    // bring btnRefresh back.
    ASSERT_TRUE(ui.Press(kButtons + "btnGiveup"));
    WaitForButtons();
    ASSERT_TRUE(ui.Press(kButtons + "btnRefresh"));
    EXPECT_TRUE(router().resourseFrame->gameObject()->activeSelf()) << "49 tickets do not skip";
    EXPECT_EQ(home().weaponTicket, 49);
}

TEST_F(SmithLayerTest, GivingUpAfterAWinAndSkippingBeforeOneMoveToTheNextRound) {
    Own({1, 3});
    // Pays for one skip at 50 and one forge at 100, which is why the balance is 0 further down.
    home().weaponTicket = 150;
    // The last round, shown as 20/20, so that the skip has to wrap to round 0.
    meta().round = SmithMeta::kRounds - 1;
    Open();
    // Moves the clock away from the refreshTime set in SetUp. Otherwise the check for a new period
    // would pass even if the skip left the time alone.
    world.clock().Advance(TimeSpan::FromMinutes(10));
    ASSERT_TRUE(ui.Press(kButtons + "btnRefresh"));
    WaitForButtons();
    EXPECT_EQ(home().weaponTicket, 100) << "a skip costs 50";
    EXPECT_EQ(meta().round, 0) << "after the twentieth round comes the first";
    EXPECT_GE(meta().refreshTime, world.clock().Now() - TimeSpan::FromSeconds(10)) << "a new period starts";

    Forge();
    ASSERT_EQ(Won(), 1);
    // Kept before giving up, since the next round clears the wins and draws other cards.
    const int wonId = (*meta().cardId)[static_cast<std::size_t>(WonCard())];
    ASSERT_TRUE(ui.Press(kButtons + "btnGiveup"));
    WaitForButtons();
    EXPECT_EQ(meta().round, 1);
    EXPECT_EQ(Won(), 0) << "what was won is cleared";
    EXPECT_EQ(home().weaponTicket, 0) << "giving up costs nothing";
    EXPECT_GT(Cards(wonId), 0) << "and keeps the cards";
    EXPECT_EQ(test::UiDriver::TextOf(kForge + "Progress/bg/txtRound"), "2/20");
}

// The sure pick applies to the round with index 2. The tickets and diamonds pay for exactly two
// forges, so the first win and the one after it can be told apart.
TEST_F(SmithLayerTest, InTheThirdRoundAPlayerWithAtMostTwoWeaponsWinsTheThirdCardFirst) {
    Own({1, 3});
    home().weaponTicket = 100;
    home().diamond = 150;
    meta().round = 2;
    Open();
    Forge();
    EXPECT_TRUE(meta().IsWon(2));
    Forge();
    EXPECT_EQ(Won(), 2);
    EXPECT_TRUE(meta().IsWon(2));
    EXPECT_TRUE(meta().IsWon(0) || meta().IsWon(1)) << "the second pick is among the first two";
}

TEST_F(SmithLayerTest, WithOneCardLeftTheForgeWinsItWithoutARoll) {
    Own({1, 3});
    home().diamond = 450;
    meta().MakeRoundWhole();
    // Opened once to have the round drawn, then two wins are written into the state; closing and
    // reopening makes the screen take them up.
    Open();
    *meta().received = std::vector<int>{1, 0, 1};
    forge->Close();
    world.Step(1);
    Open();
    // Pressed directly instead of through Forge, which would run frames before rollIndex and
    // rollCount can be read.
    ASSERT_TRUE(ui.Press(kButtons + "btnContinue"));
    // With cards 0 and 2 won, index 1 is the one left.
    EXPECT_EQ(forge->rollIndex, 1) << "the light is over the last card at once";
    EXPECT_EQ(forge->rollCount, 0);
    world.Step(1);
    EXPECT_EQ(Won(), 3);
    WaitForButtons();
    EXPECT_EQ(meta().round, 1) << "all three won";
}

// How long ago the period began, whether a card was won, and the round and the time left expected
// after opening.
struct PeriodCase {
    const char* name;
    double minutesAgo;  // since refreshTime, on opening
    bool won;
    int round;          // after
    double minutesLeft;

    friend void PrintTo(const PeriodCase& c, std::ostream* os) { *os << c.name; }
};

class SmithLayerPeriodTest : public SmithLayerTest, public ::testing::WithParamInterface<PeriodCase> {};

TEST_P(SmithLayerPeriodTest, OnOpeningARunOutPeriodMovesOnAfterAWinAndRedrawsWithout) {
    const PeriodCase& c = GetParam();
    Own({1, 3});
    meta().round = 4;
    meta().MakeRoundWhole();
    *meta().cardId = std::vector<int>{1, 3, 2};
    *meta().counts = std::vector<int>{6, 7, 30};
    *meta().received = std::vector<int>{0, c.won ? 1 : 0, 0};
    const engine::DateTime start = world.clock().Now() - TimeSpan::FromMinutes(c.minutesAgo);
    meta().refreshTime = start;
    Open();
    EXPECT_EQ(meta().round, c.round);
    // The limit is inclusive: a period that ends at this very moment is already over.
    const bool redrawn = c.minutesAgo >= 30;
    EXPECT_EQ(Won(), redrawn ? 0 : (c.won ? 1 : 0));
    if (redrawn) {
        EXPECT_NE(*meta().counts, (std::vector<int>{6, 7, 30})) << "new cards";
        // The start moves on by whole periods, not to the present. For 95 minutes with 25 left the
        // shift is 95 + 25 - 30 = 90, three periods; for exactly 30 minutes it is 30, one period.
        EXPECT_EQ(meta().refreshTime - start, TimeSpan::FromMinutes(c.minutesAgo + c.minutesLeft - 30)) << "keeps its phase";
    }
    const double left = (ForgeRules::PeriodEnd(meta().refreshTime) - world.clock().Now()).TotalMinutes();
    // Half a minute of tolerance, because the clock runs on while the cards are being drawn.
    EXPECT_NEAR(left, c.minutesLeft, 0.5);
}

// Being 95 minutes late spans three full periods and 5 minutes, hence 25 left, yet the round moves
// by one at most: from 4 to 5 with a win, and not at all without.
INSTANTIATE_TEST_SUITE_P(Periods, SmithLayerPeriodTest,
                         ::testing::Values(PeriodCase{"RunningWithAWin", 10, true, 4, 20},
                                           PeriodCase{"OverdueWithAWin", 95, true, 5, 25},
                                           PeriodCase{"OverdueWithoutAWin", 95, false, 4, 25},
                                           PeriodCase{"EndedThisMoment", 30, true, 5, 30}),
                         test::PrintedName());

TEST_F(SmithLayerTest, WhileOpenTheEndOfThePeriodMovesOnAfterAWinAndRedrawsWithout) {
    Own({1, 3});
    home().weaponTicket = 100;
    Open();
    const std::vector<int> counts = *meta().counts;
    world.clock().Advance(TimeSpan::FromMinutes(30));
    // Advancing the clock is not enough: the open screen has to run for a moment to notice that
    // the period is over.
    world.Step(1.2f);
    WaitForButtons();
    EXPECT_EQ(meta().round, 0) << "nothing was won: the same round";
    // Allows ten seconds for the frames that passed since the new period began.
    EXPECT_GE(meta().refreshTime, world.clock().Now() - TimeSpan::FromSeconds(10));

    // The tickets are still there, because the redraw at the end of a period costs nothing.
    Forge();
    ASSERT_EQ(Won(), 1);
    world.clock().Advance(TimeSpan::FromMinutes(30));
    world.Step(1.2f);
    WaitForButtons();
    EXPECT_EQ(meta().round, 1) << "a card was won: the next round";
    EXPECT_EQ(Won(), 0);
}

// The counterpart of the tests that own two weapons, where both controls appear.
TEST_F(SmithLayerTest, WithOneWeaponOwnedThereIsNoMultiplierOrSkipAndItIsNotOffered) {
    Own({1});
    Open();
    EXPECT_FALSE(test::UiDriver::Find(kButtons + "Toggles")->activeSelf());
    EXPECT_FALSE(Shown("btnRefresh"));
    for (int i = 0; i < SmithMeta::kCards; ++i) EXPECT_NE((*meta().cardId)[static_cast<std::size_t>(i)], 1);
}

TEST_F(SmithLayerTest, TheForgeCannotBeClosedWhileItRolls) {
    Own({1, 3});
    home().weaponTicket = 100;
    Open();
    // Pressed directly, because Forge would return only after the roll is finished.
    ASSERT_TRUE(ui.Press(kButtons + "btnForge"));
    forge->Close();
    // Long enough for a closing that had wrongly been accepted to begin; the layer must still be
    // active.
    world.Step(0.5f);
    EXPECT_TRUE(forge->gameObject()->activeSelf());
    WaitForButtons();
    // The same call as before, now accepted because the buttons are back.
    forge->Close();
    world.Step(1);
    EXPECT_FALSE(forge->gameObject()->activeSelf());
}

}  // namespace

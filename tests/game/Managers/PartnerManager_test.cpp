// The partner rules: each duty's boost from its column of the level table, the level-up costs by
// quality and duty, card grants, random card draws, the claim timers and the HUD's red mark; and
// the claim timers across a time away.
#include "Managers/PartnerManager.h"

#include <climits>
#include <functional>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "Data/CfgChapter.h"
#include "Data/CfgMachine.h"
#include "Data/CfgPartner.h"
#include "Home/Building.h"
#include "Home/RefineMachine.h"
#include "Managers/FabManager.h"
#include "Managers/SaveManager.h"
#include "UI/PropCredit.h"
#include "engine/core/GameObject.h"
#include "support/HomeIslandWorld.h"
#include "support/HomeScreenWorld.h"

namespace {

using engine::BigDecimal;

// Three timers meet 1000 seconds away: 500 stops at 0 and does not become -500, 1000 lands exactly
// on 0, and 5000 leaves 4000. The tolerance of 2 allows for ticks while the island opens.
TEST(PartnerManagerTest, ClaimTimersRunDownByTheTimeAwayAndStopAtZero) {
    test::World world;
    hometest::OpenIsland(world);
    SaveManager::Instance()->guide = GuideMeta{false, GuideMeta::kOver};
    PartnerManager* partners = PartnerManager::Instance();
    partners->partners[26].awardTime = 500;   // due while away
    partners->partners[27].awardTime = 1000;  // due exactly on return
    partners->partners[28].awardTime = 5000;
    // Marks the partner records as changed so that SaveData writes them; editing the timers
    // directly does not set the mark.
    FabManager::Instance()->isPartnerChanged = true;
    ASSERT_TRUE(SaveManager::Instance()->SaveData());

    world.clock().Advance(engine::TimeSpan::FromSeconds(1000));
    hometest::OpenIsland(world);
    // Opening the island again replaces the manager, so it is fetched anew before the loaded
    // timers are read.
    partners = PartnerManager::Instance();
    EXPECT_EQ(partners->partners[26].awardTime, 0.f);
    EXPECT_EQ(partners->partners[27].awardTime, 0.f);
    EXPECT_NEAR(partners->partners[28].awardTime, 4000, 2);
    EXPECT_EQ(partners->partners[29].awardTime, 0.f) << "a partner without a claim stays at 0";
}

// Runs on the home screen so that the red mark can be read from the HUD itself. Tests address
// partners by duty, edit the records in place and then ask the manager for the outcome.
class PartnerRulesTest : public homescreens::HomeScreenTest {
protected:
    PartnerManager& partners() { return *PartnerManager::Instance(); }
    // Dereferences without a check, so the duty must lie between 1 and kPartners.
    PartnerMeta& Partner(int duty) { return *partners().GetPartnerByDuty(duty); }
    // The level must have a row in the table, which holds for the levels asked for here, 0 to 15.
    static const PartnerData& Row(int level) { return *CfgPartner::Instance().GetData(level); }
    bool HudMark() { return hud().markRedPartner->activeSelf(); }
    // A locked button keeps the mark dark, so tests of the mark call this first; otherwise a dark
    // mark would prove nothing.
    void UnlockButton() { UIHomeManager::SetBtnAvailable(hud().btnPartner.get(), true); }
    // Clears what the opened game may already hold, so that only the partner under test can light
    // the mark.
    void ClearCardsAndCopper() {
        for (PartnerMeta& partner : partners().partners) partner.card = 0;
        home().copper = BigDecimal();
    }
};

TEST_F(PartnerRulesTest, ANewGameHasThirtyEightRecordsAtLevelZeroWithTheirQuality) {
    for (int duty = 1; duty <= PartnerManager::kPartners; ++duty) {
        const PartnerMeta& partner = Partner(duty);
        EXPECT_EQ(partner.cfgId, duty);
        // Duties 1 to 15 have quality 0, 16 to 26 have quality 1, and 27 to 38 have quality 2.
        EXPECT_EQ(partner.quality, duty <= 15 ? 0 : duty <= 26 ? 1 : 2) << duty;
        EXPECT_EQ(partner.level, 0);
    }
    EXPECT_EQ(partners().GetRate(16), BigDecimal(Row(0).wareCapacity)) << "the warehouse keeps its base";
    EXPECT_FALSE(HudMark()) << "the partner button is still locked";
}

TEST_F(PartnerRulesTest, EachDutyReadsItsOwnColumnAtThePartnersLevel) {
    using Column = std::function<double(const PartnerData&)>;
    // Duties 2 and 15 share the rate column, and from 16 on each duty has a column of its own.
    // Expected values are read from the table, so the test checks the choice of column and not the
    // numbers in it.
    const std::vector<std::pair<int, Column>> columns{
        {2, [](const PartnerData& r) { return r.rate; }},         {15, [](const PartnerData& r) { return r.rate; }},
        {16, [](const PartnerData& r) { return r.wareCapacity; }}, {17, [](const PartnerData& r) { return r.tradeLeafRate; }},
        {18, [](const PartnerData& r) { return r.tradeCd; }},      {19, [](const PartnerData& r) { return r.tradeRequire; }},
        {20, [](const PartnerData& r) { return r.tradeRate; }},    {21, [](const PartnerData& r) { return r.customerRate; }},
        {22, [](const PartnerData& r) { return r.customerRequire; }}, {23, [](const PartnerData& r) { return r.customerCd; }},
        {24, [](const PartnerData& r) { return r.customerLeafRate; }}, {25, [](const PartnerData& r) { return r.hotTime; }},
        {26, [](const PartnerData& r) { return r.crazyTime; }},    {27, [](const PartnerData& r) { return r.traveler1; }},
        {28, [](const PartnerData& r) { return r.traveler2; }},    {29, [](const PartnerData& r) { return r.traveler3; }},
        {30, [](const PartnerData& r) { return r.traveler4; }},    {31, [](const PartnerData& r) { return r.traveler5; }},
        {32, [](const PartnerData& r) { return r.traveler6; }},    {33, [](const PartnerData& r) { return r.traveler7; }},
        {34, [](const PartnerData& r) { return r.traveler8; }},    {35, [](const PartnerData& r) { return r.traveler9; }},
        {36, [](const PartnerData& r) { return r.traveler10; }},   {37, [](const PartnerData& r) { return r.traveler11; }},
        {38, [](const PartnerData& r) { return r.traveler12; }},
    };
    // 0 and 15 are the ends of the range in use; the last check of this test shows that 16 has no
    // row.
    for (const int level : {0, 3, 15}) {
        for (const auto& [duty, column] : columns) {
            // The level goes into the record because GetRate with one argument looks it up there,
            // while the form with two arguments is given the level.
            Partner(duty).level = level;
            EXPECT_EQ(static_cast<double>(partners().GetRate(duty)), column(Row(level))) << "duty " << duty << " level " << level;
        }
    }
    EXPECT_EQ(partners().GetRate(0), BigDecimal()) << "outside the roster";
    EXPECT_EQ(PartnerManager::GetRate(16, 16), BigDecimal()) << "a level without a row";
}

TEST_F(PartnerRulesTest, LevelUpCostsFollowQualityAndTheVisitorDutiesFactors) {
    struct Case {
        int duty;
        int cards;  // times the quality's card column
        int copper;
    };
    // Among these cases duties 17 and 24 pay double copper, 18 and 23 pay 4 times the cards and 30
    // times the copper, and the rest pay the plain columns. Duty 18 has quality 1, so it costs
    // card2 times 4 and leaf2 times 30.
    const std::vector<Case> cases{{5, 1, 1}, {16, 1, 1}, {17, 1, 2}, {18, 4, 30}, {23, 4, 30},
                                  {24, 1, 2}, {25, 1, 1}, {30, 1, 1}};
    for (const int level : {0, 7}) {
        const PartnerData& row = Row(level);
        for (const Case& c : cases) {
            PartnerMeta& partner = Partner(c.duty);
            partner.level = level;
            const int quality = partner.quality;
            // The row is that of the partner's present level, so row 0 prices the step from level
            // 0 to level 1. Qualities 0, 1 and 2 pick the first, second and third column.
            const int cards = quality == 0 ? row.card1 : quality == 1 ? row.card2 : row.card3;
            const int copper = quality == 0 ? row.leaf1 : quality == 1 ? row.leaf2 : row.leaf3;
            EXPECT_EQ(PartnerManager::GetCostCard(partner), cards * c.cards) << c.duty;
            EXPECT_EQ(PartnerManager::GetCostCopper(partner), copper * c.copper) << c.duty;
        }
    }
}

// A traveler at level 0 spends one card on reaching level 1, so the single card leaves 0 behind.
// Once it is owned, further cards pile up without raising the level. Duty 5 is no traveler and
// keeps its 3 cards at level 0.
TEST_F(PartnerRulesTest, CardsRecruitATravelerAtOnceButOnlyCollectForOthers) {
    FabManager::Instance()->isPartnerChanged = false;
    partners().AddCard(30, 1);
    EXPECT_EQ(Partner(30).level, 1);
    EXPECT_EQ(Partner(30).card, 0);
    EXPECT_TRUE(FabManager::Instance()->isPartnerChanged);
    partners().AddCard(30, 2);
    EXPECT_EQ(Partner(30).level, 1) << "an owned traveler keeps its cards";
    EXPECT_EQ(Partner(30).card, 2);
    partners().AddCard(5, 3);
    EXPECT_EQ(Partner(5).level, 0);
    EXPECT_EQ(Partner(5).card, 3);
    partners().AddCard(0, 3);
    partners().AddCard(39, 3);  // outside the roster: nothing
    // The next check pins the second count at 0, so both are 0 although duty 30 stands at level 1.
    EXPECT_EQ(partners().GetUnlockedCount(0), partners().GetUnlockedCount(1));
    EXPECT_EQ(partners().GetUnlockedCount(1), 0) << "travelers never count";
}

TEST_F(PartnerRulesTest, RewardedCardsGoThroughTheRosterSoTheyAreSavedAndRecruitATraveler) {
    FabManager::Instance()->isPartnerChanged = false;
    PropMeta card;
    card.type = PropType::PartnerCard;
    card.cfgId = 27;
    card.count = BigDecimal(2);
    PropCredit::Credit(card);
    // Of the two cards, one went into recruiting and one is left.
    EXPECT_EQ(Partner(27).level, 1);
    EXPECT_EQ(Partner(27).card, 1);
    EXPECT_TRUE(FabManager::Instance()->isPartnerChanged) << "the next autosave writes them";
    card.cfgId = 16;
    Partner(16).card = 5;
    // The count lies far beyond the range of int, and the 5 cards already held come on top. The
    // sum must stop at the largest int and not wrap to a negative number.
    card.count = BigDecimal::Parse("99999999999999999999");
    PropCredit::Credit(card);
    EXPECT_EQ(Partner(16).card, INT_MAX) << "held within int";
}

TEST_F(PartnerRulesTest, RandomCardsComeFromTheirClassAndWhatTheIslandOffers) {
    // Bound as a reference and read to the end before the next draw, so the check holds even if
    // the manager reuses its list.
    const std::vector<PropMeta>& travelers = partners().GetRandomCards(2, 3);
    ASSERT_EQ(travelers.size(), 3u);
    for (const PropMeta& card : travelers) {
        EXPECT_EQ(card.type, PropType::PartnerCard);
        EXPECT_EQ(card.cfgId, 27) << "only the first traveler without any owned";
        EXPECT_EQ(card.quality, 2);
        EXPECT_EQ(card.count, BigDecimal(1));
    }
    // Owning 33 adds it to the possible draws beside 27. The draws are random, so the set needs
    // many of them to show both and nothing else.
    Partner(33).level = 1;
    std::set<int> seen;
    for (const PropMeta& card : partners().GetRandomCards(2, 60)) seen.insert(card.cfgId);
    EXPECT_EQ(seen, (std::set<int>{27, 33}));

    seen.clear();
    for (const PropMeta& card : partners().GetRandomCards(1, 200)) {
        EXPECT_EQ(card.quality, 1);
        // Duties 16 and 17 are accepted outright; a higher one may turn up only if the chapter
        // table enables it.
        EXPECT_TRUE(card.cfgId <= 17 || CfgChapter::Instance().CheckPartnerEnabled(card.cfgId, 0)) << card.cfgId;
        seen.insert(card.cfgId);
    }
    EXPECT_TRUE(seen.count(16) && seen.count(17));

    for (const PropMeta& card : partners().GetRandomCards(0, 200)) {
        EXPECT_EQ(card.quality, 0);
        // A card of quality 0 belongs to the machine whose index is one below its duty, so duty 2
        // goes with index 1.
        EXPECT_GT(CfgMachine::Instance().GetRequireStar(0, card.cfgId - 1, 0), 0) << card.cfgId;
        EXPECT_TRUE(PartnerManager::MachineReady(card.cfgId) || card.cfgId - 1 != CfgChapter::Instance().GetData(1)->newMac1)
            << "an island's new machine counts once built";
    }
    EXPECT_TRUE(partners().GetRandomCards(1, 0).empty());
}

// The mark is dark while the claim is still counting. The tick that brings the timer to 0 must
// also refresh the mark, because the test does not call CheckPartnerRedMark again.
TEST_F(PartnerRulesTest, AClaimTimerReachesZeroAtTheNextTickAndLightsTheMark) {
    UnlockButton();
    ClearCardsAndCopper();
    Partner(27).level = 1;
    Partner(27).awardTime = 1;
    partners().CheckPartnerRedMark();
    EXPECT_FALSE(HudMark());
    world.Step(1.1f);
    EXPECT_EQ(Partner(27).awardTime, 0.f);
    EXPECT_TRUE(HudMark());
    Partner(28).awardTime = 0.5f;
    // One update takes off a whole second, so 0.5 would become -0.5 if it were not held at 0.
    partners().UpdateTime();
    EXPECT_EQ(Partner(28).awardTime, 0.f) << "the countdown never leaves a value below 0";
}

TEST_F(PartnerRulesTest, TheHudMarkAsksForCardsCopperAndABuiltMachine) {
    UnlockButton();
    // Duty 2's machine is already built and duty 4's is not, which gives both sides of the
    // building condition. The assertions below stop the test if the starting game changes.
    RefineMachine* built = PartnerManager::MachineOf(2);
    RefineMachine* unbuilt = PartnerManager::MachineOf(4);
    ASSERT_TRUE(built && unbuilt);
    ASSERT_GE(built->stage, BuildStage::Built) << "the tutorial's first machine";
    ASSERT_LT(unbuilt->stage, BuildStage::Built);
    struct Case {
        std::string what;
        int duty, level, card;
        int copper;
        float awardTime;
        bool mark;
    };
    // Read while duty 2 is at level 0, the level its cases use, so cost2 - 1 is exactly one copper
    // short.
    const int cost2 = PartnerManager::GetCostCopper(Partner(2));
    // Duty 29 at level 1 lights the mark with no cards or copper once its timer is at 0, but not
    // at 10. Duty 36 has its timer at 0 too, yet stays dark because it is not owned and has no
    // cards.
    const std::vector<Case> cases{
        {"machine built, cards and copper", 2, 0, 1, cost2, 0, true},
        {"machine built, copper short", 2, 0, 1, cost2 - 1, 0, false},
        {"machine unbuilt", 4, 0, 5, 1000000, 0, false},
        {"no card at all", 16, 3, 0, 1000000, 0, false},
        {"claim partner due", 29, 1, 0, 0, 0, true},
        {"claim partner counting", 29, 1, 0, 0, 10, false},
        {"traveler not owned, no cards", 36, 0, 0, 1000000, 0, false},
        {"the last level still marks when its row's costs are covered", 16, 15, 999999, 999999, 0, true},
    };
    for (const Case& c : cases) {
        ClearCardsAndCopper();
        // Gives each owned partner a running timer so that no other claim is due. The case's own
        // partner is overwritten just below, so this loop must come first.
        for (PartnerMeta& partner : partners().partners) partner.awardTime = partner.level > 0 ? 100 : 0;
        PartnerMeta& partner = Partner(c.duty);
        partner.level = c.level;
        partner.card = c.card;
        partner.awardTime = c.awardTime;
        home().copper = BigDecimal(c.copper);
        // Must come after the cards, level, timer and copper are in place, since it judges them as
        // they stand at this moment.
        partners().CheckPartnerRedMark();
        EXPECT_EQ(HudMark(), c.mark) << c.what;
        // Back to unowned, so that this partner cannot count as an owned one in the next case.
        partner.level = 0;
    }
}

}  // namespace

// The partner screens on the home scene, pressed as a player presses them: the partners screen's
// sections and tabs, the detail frame's level-up (with cards and copper, or the shortage popup),
// the boosts and claim timers a level-up moves, the timed claims, and the partner cards of the
// machine and order screens.
#include <string>

#include <gtest/gtest.h>

#include "Data/CfgPartner.h"
#include "Home/Building.h"
#include "Home/RefineMachine.h"
#include "Managers/DropManager.h"
#include "Managers/FabManager.h"
#include "Managers/PartnerManager.h"
#include "Managers/TaskManager.h"
#include "UI/CardPartner.h"
#include "UI/ItemPartner.h"
#include "UI/MachineLayer.h"
#include "UI/OrderLayer.h"
#include "UI/PartnerFrame.h"
#include "UI/PartnerLayer.h"
#include "UI/PartnerLook.h"
#include "UI/RewardLayer.h"
#include "UI/ShortageLayer.h"
#include "UI/TabHost.h"
#include "engine/core/GameObject.h"
#include "engine/i18n/Localization.h"
#include "support/HomeScreenWorld.h"

namespace {

using engine::BigDecimal;

// Puts partner state straight into the managers, opens a screen through the router or a button
// press, then checks both the managers and the text drawn. Costs come from PartnerManager and
// level values from the CfgPartner rows, so those expectations follow the tables. The world is
// stepped after a screen opens or closes so that the next press meets a settled screen. Both
// prefixes end in a slash so that a control's name can be appended.
const std::string kFrame = "HomeScreens/PartnerFrame/Mask/Panel/";
const std::string kLayer = "HomeScreens/PartnerLayer/Mask/Panel/";

class PartnerScreensTest : public homescreens::HomeScreenTest {
protected:
    void SetUp() override {
        HomeScreenTest::SetUp();
        // OpenList goes through this HUD button, so it is made available here. This follows the
        // base SetUp because it touches the scene's HUD.
        UIHomeManager::SetBtnAvailable(hud().btnPartner.get(), true);
    }
    PartnerManager& partners() { return *PartnerManager::Instance(); }
    // The reference is to the manager's own partner, so writing to it sets up the game state.
    // There is no null check: the duty must be one the manager holds.
    PartnerMeta& Partner(int duty) { return *partners().GetPartnerByDuty(duty); }
    static const PartnerData& Row(int level) { return *CfgPartner::Instance().GetData(level); }
    PartnerFrame& frame() { return *router().partnerFrame; }
    PartnerLayer& layer() { return *router().partnerLayer; }

    void OpenFrame(int duty) {
        router().OpenPartnerFrame(Partner(duty));
        world.Step(0.5f);
    }
    // A failed ASSERT in a helper returns from the helper alone, and the calling test runs on.
    void OpenList() {
        ASSERT_TRUE(ui.Press("HomeCanvas/HUD/" + PathToPartnerButton()));
        world.Step(0.6f);
        ASSERT_TRUE(layer().IsOpen());
    }
    // Climbs from the button towards the HUD, putting each parent's name in front, and stops
    // before the HUD itself. A button inside a node "Row" would give "Row/btnPartner", to which
    // OpenList adds the canvas and HUD names.
    std::string PathToPartnerButton() {
        std::string path;
        for (engine::Transform* t = hud().btnPartner->transform(); t && t->gameObject() != hud().gameObject(); t = t->parent())
            path = path.empty() ? t->gameObject()->name() : t->gameObject()->name() + "/" + path;
        return path;
    }
    // Owned with enough cards and copper for one step.
    void Afford(int duty, int level) {
        PartnerMeta& partner = Partner(duty);
        // The level goes in first because both costs below are asked for the partner as it then
        // stands.
        partner.level = level;
        partner.card = PartnerManager::GetCostCard(partner);
        // Copper is replaced, not added to, so one paid step brings it to exactly zero whatever
        // was there before.
        home().copper = BigDecimal(PartnerManager::GetCostCopper(partner));
    }
};

TEST_F(PartnerScreensTest, ALevelUpSpendsCardsAndCopperAndShowsTheNextValue) {
    Afford(16, 2);
    // Three cards above the cost tell a deduction from a reset: after the step exactly 3 must be
    // left, while copper, given exactly, ends at zero.
    Partner(16).card += 3;
    OpenFrame(16);
    EXPECT_EQ(test::UiDriver::TextOf(kFrame + "txtValue"), PartnerLook::FrameValue(16, BigDecimal(Row(2).wareCapacity)));
    EXPECT_EQ(test::UiDriver::TextOf(kFrame + "txtNext"), std::to_string(Row(3).wareCapacity));
    ASSERT_TRUE(ui.Press(kFrame + "btnLevelUp"));
    EXPECT_EQ(Partner(16).level, 3);
    EXPECT_EQ(Partner(16).card, 3);
    EXPECT_EQ(home().copper, BigDecimal());
    EXPECT_EQ(test::UiDriver::TextOf(kFrame + "txtLevel"), "3");
    EXPECT_TRUE(FabManager::Instance()->isPartnerChanged);
}

TEST_F(PartnerScreensTest, ShortOfCardsOrCopperTheShortagePopupGetsTheShortfall) {
    Afford(16, 2);
    // One card and 7 copper below the exact cost, so the popup must be handed 1 and 7, the missing
    // parts, and not the whole price.
    Partner(16).card -= 1;
    home().copper = home().copper - BigDecimal(7);
    OpenFrame(16);
    ASSERT_TRUE(ui.Press(kFrame + "btnLevelUp"));
    EXPECT_EQ(Partner(16).level, 2) << "nothing is spent";
    ASSERT_TRUE(router().shortageLayer->gameObject()->activeSelf());
    const std::vector<PropMeta>& props = router().shortageLayer->props;
    ASSERT_EQ(props.size(), 2u);
    EXPECT_EQ(props[0].type, PropType::PartnerCard);
    EXPECT_EQ(props[0].cfgId, 16);
    EXPECT_EQ(props[0].count, BigDecimal(1));
    EXPECT_EQ(props[1].type, PropType::Copper);
    EXPECT_EQ(props[1].count, BigDecimal(7));

    // Once the popup took the diamonds the shortfall is filled and the step is paid.
    frame().DoLevelUp(true);
    // The shortfall is topped up before the cost is taken, so cards and copper both end at 0 and
    // not at -1 and -7.
    EXPECT_EQ(Partner(16).level, 3);
    EXPECT_EQ(Partner(16).card, 0);
    EXPECT_EQ(home().copper, BigDecimal());
}

TEST_F(PartnerScreensTest, ATravelerShortOfCardsCannotPressLevelUpAndAFullPartnerHasNoButton) {
    Partner(33).level = 1;
    Partner(33).card = 0;
    OpenFrame(33);
    EXPECT_FALSE(router().partnerFrame->btnLevelUp->interactable());
    // The result of the press is left unchecked on purpose: what counts is that the level stays at
    // 1 and no shortage popup opens, unlike partner 16 in the test above.
    ui.Press(kFrame + "btnLevelUp");
    EXPECT_EQ(Partner(33).level, 1);
    EXPECT_FALSE(router().shortageLayer->gameObject()->activeSelf());
    frame().Close();
    world.Step(0.5f);

    // At kMaxLevel there is no following row to show or pay for, so the button and the next value
    // are both hidden, not merely disabled.
    Partner(16).level = PartnerManager::kMaxLevel;
    OpenFrame(16);
    EXPECT_FALSE(router().partnerFrame->btnLevelUp->gameObject()->activeSelf());
    EXPECT_FALSE(router().partnerFrame->txtNext->gameObject()->activeSelf());
}

TEST_F(PartnerScreensTest, ALevelUpMovesTheRunningBoostOrClaimTimerByTheChangeOfItsValue) {
    DropManager& drops = *DropManager::Instance();
    drops.speakerDuration = 100;
    Afford(25, 3);
    OpenFrame(25);
    ASSERT_TRUE(ui.Press(kFrame + "btnLevelUp"));
    // The running boost keeps its 100 and gains the difference between rows 4 and 3. It is not
    // restarted at the new row's full length.
    EXPECT_FLOAT_EQ(drops.speakerDuration, 100.f + static_cast<float>(Row(4).hotTime - Row(3).hotTime));
    frame().Close();
    world.Step(0.5f);

    // Zero means the boost is not running. Adding the difference here as well would start one that
    // the player never triggered.
    drops.batteryDuration = 0;
    Afford(26, 3);
    OpenFrame(26);
    ASSERT_TRUE(ui.Press(kFrame + "btnLevelUp"));
    EXPECT_EQ(drops.batteryDuration, 0.f) << "no Turbo running, none started";
    frame().Close();
    world.Step(0.5f);

    Afford(28, 2);
    Partner(28).awardTime = 5 * 3600;
    OpenFrame(28);
    ASSERT_TRUE(ui.Press(kFrame + "btnLevelUp"));
    // traveler2 is in hours and awardTime in seconds, hence the 3600. The difference keeps its
    // sign, so a row with a shorter wait brings the claim closer.
    const float shift = static_cast<float>(Row(3).traveler2 - Row(2).traveler2) * 3600;
    // The tolerance leaves room for the half second that OpenFrame steps before the press.
    EXPECT_NEAR(Partner(28).awardTime, 5 * 3600 + shift, 1.5f);
}

TEST_F(PartnerScreensTest, ClaimingTheCardPartnerGivesThreeCardsAndRestartsItsTimer) {
    Partner(28).level = 1;
    // A timer at zero is a claim that is due, which both the text and the button have to show.
    Partner(28).awardTime = 0;
    OpenFrame(28);
    EXPECT_EQ(test::UiDriver::TextOf(kFrame + "claimRow/txtTime"), engine::Localization::Instance().Get("Claimable"));
    ASSERT_TRUE(ui.Press(kFrame + "claimRow/btnReceive"));
    EXPECT_TRUE(router().rewardLayer->gameObject()->activeSelf());
    EXPECT_EQ(frame().rewardList.size(), 3u);
    for (const PropMeta& card : frame().rewardList) {
        EXPECT_EQ(card.type, PropType::PartnerCard);
        EXPECT_EQ(card.quality, 0);
    }
    EXPECT_NEAR(Partner(28).awardTime, Row(1).traveler2 * 3600.f, 1.f);
    EXPECT_FALSE(frame().btnReceive->interactable());
    // After two seconds the row must show something other than the claimable text. The exact
    // remaining time is not compared, as it depends on the steps taken.
    world.Step(2);
    EXPECT_FALSE(test::UiDriver::TextOf(kFrame + "claimRow/txtTime").empty());
    EXPECT_NE(test::UiDriver::TextOf(kFrame + "claimRow/txtTime"), engine::Localization::Instance().Get("Claimable"));
}

TEST_F(PartnerScreensTest, TheListSortsCellsIntoOwnedObtainableLockedAndUnavailable) {
    // On the first island the first machine stands (the tutorial's) and two more are still to
    // build; machine 2 is not on this island, and the second traveler is rescued on a later one.
    ASSERT_GE(PartnerManager::MachineOf(2)->stage, BuildStage::Built);
    ASSERT_LT(PartnerManager::MachineOf(4)->stage, BuildStage::Built);
    // Partner 5 is the one given a level here, before the list opens. Duties 2 and 4 differ in
    // whether their machine is built, which is what separates obtainable from locked.
    Partner(5).level = 2;
    OpenList();
    struct Case {
        int duty;
        int state;
    };
    // Traveler 27 belongs to tab 2, yet its state is checked while tab 0 is showing: cells of
    // hidden tabs are classified too.
    for (const Case& c : std::vector<Case>{{5, ItemPartner::kOwned}, {2, ItemPartner::kObtainable},
                                           {4, ItemPartner::kLocked}, {3, ItemPartner::kUnavailable},
                                           {28, ItemPartner::kUnavailable}, {27, ItemPartner::kLocked}}) {
        const ItemPartner* cell = layer().CellOf(c.duty);
        ASSERT_TRUE(cell) << c.duty;
        EXPECT_EQ(cell->state, c.state) << c.duty;
    }
    const ItemPartner& locked = *layer().CellOf(4);
    EXPECT_TRUE(locked.txtRequire->gameObject()->activeSelf());
    EXPECT_FALSE(locked.btnUncollect->activeSelf());
    const ItemPartner& obtainable = *layer().CellOf(2);
    EXPECT_TRUE(obtainable.btnUncollect->activeSelf());
    EXPECT_TRUE(obtainable.strip->gameObject()->activeSelf());
    // The owned cell sits in the first section, above the others of its tab.
    const auto at = [&](int duty) { return layer().CellOf(duty)->GetComponent<engine::RectTransform>()->anchoredPosition(); };
    // Reading order: rows from the top, cells from the left.
    const auto before = [&](int a, int b) { return at(a).y > at(b).y || (at(a).y == at(b).y && at(a).x < at(b).x); };
    // Anchored y grows upwards, so a larger y is an earlier row. The checks below chain the cells
    // as 5, 2, 4, 3.
    EXPECT_FLOAT_EQ(at(5).y, PartnerLayer::kOwnedTop);
    EXPECT_TRUE(before(5, 2));
    EXPECT_TRUE(before(2, 4)) << "obtainable before locked";
    EXPECT_TRUE(before(4, 3)) << "the island's partners before the others";
    EXPECT_FALSE(layer().CellOf(16)->gameObject()->activeSelf()) << "another tab's cell";
}

TEST_F(PartnerScreensTest, TheScreenReopensOnTheMachineTabAndTabsCarryTheirCellsMarks) {
    Partner(27).level = 1;
    Partner(27).awardTime = 0;
    OpenList();
    EXPECT_TRUE(layer().tabMarks[2]->activeSelf()) << "the claim is due";
    EXPECT_FALSE(layer().tabMarks[1]->activeSelf());
    // The number in the button's name, the index into tabMarks and the value of tab are the same,
    // so tab2 goes with the mark checked above.
    ASSERT_TRUE(ui.Press(kLayer + "tab2"));
    EXPECT_EQ(layer().tab, 2);
    EXPECT_TRUE(layer().CellOf(27)->gameObject()->activeSelf());
    EXPECT_FALSE(layer().CellOf(2)->gameObject()->activeSelf());
    layer().Close();
    world.Step(1);
    OpenList();
    EXPECT_EQ(layer().tab, 0);
    EXPECT_TRUE(layer().CellOf(2)->gameObject()->activeSelf());
}

TEST_F(PartnerScreensTest, TheMachineAndOrderScreensShowTheirPartnersCard) {
    RefineMachine* machine = PartnerManager::MachineOf(2);
    ASSERT_TRUE(machine);
    Partner(2).level = 4;
    router().OpenMachineLayer(machine);
    world.Step(0.5f);
    CardPartner& card = *router().machineLayer->cardPartner;
    EXPECT_TRUE(card.gameObject()->activeInHierarchy());
    EXPECT_EQ(card.cfgId, 2);
    EXPECT_EQ(card.txtRate->text(), "×" + PartnerLook::ValueText(BigDecimal(Row(4).rate)));
    // The frame opens over the machine screen, which stays open beneath it. That is why the card
    // reference taken above can show the redraw after the level-up.
    ASSERT_TRUE(ui.Press("HomeScreens/MachineLayer/Mask/Panel/cardPartner"));
    EXPECT_TRUE(frame().IsOpen());
    EXPECT_EQ(frame().meta.cfgId, 2);

    Afford(2, 4);
    ASSERT_TRUE(ui.Press(kFrame + "btnLevelUp"));
    EXPECT_EQ(card.level, 5) << "the level-up redraws the machine screen's card";
    router().machineLayer->Close();
    frame().Close();
    world.Step(1);

    Partner(25).level = 2;
    router().OpenOrderLayer();
    world.Step(0.5f);
    const CardPartner& hot = *router().orderLayer->cardPartner;
    EXPECT_EQ(hot.cfgId, 25);
    EXPECT_EQ(hot.txtName->text(), engine::Localization::Instance().Get("HotSale") + " +" + std::to_string(Row(2).hotTime) + "s");
}

TEST_F(PartnerScreensTest, ARecruitOnTheMachineScreenSkipsTheShowcaseOnceTheFrameCloses) {
    RefineMachine* machine = PartnerManager::MachineOf(2);
    ASSERT_TRUE(machine);
    // Level 0 is a partner not owned yet, so paying this step recruits it at level 1 instead of
    // improving it.
    Afford(2, 0);
    router().OpenMachineLayer(machine);
    world.Step(0.5f);
    ASSERT_TRUE(ui.Press("HomeScreens/MachineLayer/Mask/Panel/cardPartner"));
    world.Step(0.4f);
    ASSERT_TRUE(ui.Press(kFrame + "btnLevelUp"));
    EXPECT_EQ(Partner(2).level, 1);
    // While the frame is open the recruit waits in newPartnerIds. Closing the frame over the
    // machine screen must empty the list without a visit to the partners screen.
    EXPECT_EQ(partners().newPartnerIds, std::vector<int>{2});
    ASSERT_TRUE(ui.Press(kFrame + "btnClose"));
    world.Step(0.5f);
    EXPECT_TRUE(partners().newPartnerIds.empty()) << "shown at once, not waiting for the partners screen";
}

}  // namespace

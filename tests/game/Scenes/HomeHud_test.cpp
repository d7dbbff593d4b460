// The HUD over the home island: every button opens its screen or shows its lock tip, every
// screen closes with its close button and with the back key, and the avatar walks again.
#include <string>
#include <vector>

#include "Tools/Number.h"
#include "engine/core/GameObject.h"
#include "support/HomeScreenWorld.h"

namespace {

using homescreens::HomeScreenTest;

// Both paths are relative: the button is looked up below the HUD and the screen below HomeScreens,
// so one row drives the press, the visibility checks and the close.
struct ButtonCase {
    std::string button;  // under HomeCanvas/HUD
    std::string screen;  // the screen object it opens, under HomeScreens
};

const std::string kHud = "HomeCanvas/HUD/";

// Every feature button of the HUD with the screen it opens once unlocked.
const std::vector<ButtonCase> kButtons{
    {"UpperLeft/btnShop", "ShopLayer"},         {"UpperLeft/btnFund", "FundLayer"},
    {"UpperLeft/btnAd", "NoAdLayer"},           {"UpperLeft/btnVip", "VipLayer"},
    {"UpperLeft/btnTask", "TaskLayer"},         {"UpperLeft/btnPack0", "PackFrame0"},
    {"UpperLeft/btnPack1", "PackFrame1"},       {"UpperRight/btnPack2", "PackFrame2"},
    {"UpperRight/btnPack3", "PackFrame3"},      {"UpperRight/btn2x", "ProfitLayer"},
    {"UpperRight/btnEmpire", "EmpireLayer"},    {"UpperRight/btnChallenge", "ChallengeLayer"},
    {"UpperRight/btnAdvance", "IdleLayer"},     {"Bottom/SideColumn/btnTech", "TechLayer"},
    {"Bottom/SideColumn/btnChapter", "ChapterLayer"}, {"Bottom/BottomRow/btnEquip", "EquipLayer"},
    {"Bottom/BottomRow/btnPartner", "PartnerLayer"},  {"btnSetting", "SettingPanel"},
    {"OrderEventPanel", "OrderEventLayer"},
};

// A path that finds no object counts as not shown. The check uses the whole hierarchy, so an
// active object under an inactive parent is not shown either.
bool Shows(const std::string& path) {
    const engine::GameObject* o = test::UiDriver::Find(path);
    return o && o->activeInHierarchy();
}

class HomeHudTest : public HomeScreenTest {
protected:
    // Every button shown and unlocked, as a player far into the game has them.
    void UnlockEverything() {
        for (const ButtonCase& c : kButtons) {
            engine::GameObject* button = test::UiDriver::Find(kHud + c.button);
            ASSERT_NE(button, nullptr) << c.button;
            button->SetActive(true);
            UIHomeManager::SetBtnAvailable(button, true);
            // The button's own active flag is not enough: inside an inactive group it would stay
            // hidden and could not be pressed, so the direct parent is switched on as well.
            if (engine::Transform* group = button->transform()->parent()) group->gameObject()->SetActive(true);
        }
    }
};

TEST_F(HomeHudTest, EveryButtonOpensItsScreenWhichClosesWithItsButtonAndTheBackKey) {
    UnlockEverything();
    // The rows share one world, so each must leave the layer count at 0 before the next begins.
    // The half-second steps give a screen time to open or close before it is checked.
    for (const ButtonCase& c : kButtons) {
        SCOPED_TRACE(c.button);
        const std::string screen = "HomeScreens/" + c.screen;
        ASSERT_TRUE(ui.Press(kHud + c.button));
        world.Step(0.5f);
        ASSERT_TRUE(Shows(screen));
        EXPECT_EQ(router().layerCount, 1);
        ASSERT_TRUE(ui.Press(screen + "/Mask/Panel/btnClose"));
        world.Step(0.5f);
        EXPECT_FALSE(Shows(screen));
        EXPECT_EQ(router().layerCount, 0);

        // The second opening shows that the first close left the button and the screen reusable,
        // and it gives the back key a screen of its own to close.
        ASSERT_TRUE(ui.Press(kHud + c.button));
        world.Step(0.5f);
        ASSERT_TRUE(Shows(screen));
        PressBack();
        world.Step(0.5f);
        EXPECT_FALSE(Shows(screen));
        EXPECT_EQ(router().layerCount, 0);
    }
    // Walking is tried only after all the screens have been opened and closed twice, so a single
    // hold on the avatar left behind by one of them would show here.
    world.Step(1);
    EXPECT_GT(WalkUp(), 1.f);
}

TEST_F(HomeHudTest, ALockedFeatureShowsItsLockTipAndOpensNothing) {
    // A new game has reached none of the unlocking tasks.
    const struct {
        std::string button;
        int level;
    } locked[] = {{"UpperLeft/btnShop", 3}, {"Bottom/BottomRow/btnEquip", 3}, {"Bottom/BottomRow/btnPartner", 3},
                  {"Bottom/SideColumn/btnTech", 13}, {"Bottom/SideColumn/btnChapter", 5}};
    for (const auto& c : locked) {
        SCOPED_TRACE(c.button);
        // Active and available are separate states: the button is switched on so that it can take
        // the press, while it must still count as locked.
        test::UiDriver::Find(kHud + c.button)->SetActive(true);
        ASSERT_FALSE(UIHomeManager::GetBtnAvailable(test::UiDriver::Find(kHud + c.button)));
        ASSERT_TRUE(ui.Press(kHud + c.button));
        world.Step(0.4f);
        EXPECT_TRUE(Shows(kHud + "lockTip"));
        // The tip is one shared object, so its text tells which button was answered: the shop's
        // row expects "Unlocks at star level 3", the tech row the same words with 13.
        EXPECT_EQ(test::UiDriver::TextOf(kHud + "lockTip/txtLock"), "Unlocks at star level " + std::to_string(c.level));
        EXPECT_EQ(router().layerCount, 0);
    }
}

TEST_F(HomeHudTest, BackKeyClosesOnlyTheTopScreen) {
    // Two screens are stacked, the diamond frame last. The first back key must take the count from
    // 2 to 1 and leave the shop showing; the second takes it to 0.
    router().OpenShopLayer();
    router().OpenDiamondFrame();
    world.Step(0.5f);
    PressBack();
    world.Step(0.5f);
    EXPECT_FALSE(Shows("HomeScreens/DiamondFrame"));
    EXPECT_TRUE(Shows("HomeScreens/ShopLayer"));
    EXPECT_EQ(router().layerCount, 1);
    PressBack();
    world.Step(0.5f);
    EXPECT_FALSE(Shows("HomeScreens/ShopLayer"));
    EXPECT_EQ(router().layerCount, 0);
}

TEST_F(HomeHudTest, AScreenHoldsTheAvatarUntilItCloses) {
    router().OpenSettingPanel();
    world.Step(0.5f);
    EXPECT_LT(WalkUp(), 0.01f);
    ASSERT_TRUE(ui.Press("HomeScreens/SettingPanel/Mask/Panel/btnClose"));
    world.Step(0.5f);
    EXPECT_GT(WalkUp(), 1.f);
}

TEST_F(HomeHudTest, ScreensSwitchTheTopBarSetAndGiveTheHomeSetBack) {
    // Set before the screen opens, because Slot1 is expected to stay hidden when the home set
    // returns, and that depends on having no copper.
    home().copper = 0;
    router().OpenChapter();
    world.Step(0.5f);
    // Set 4 hides every resource slot but keeps the star node, so the loop runs over all kResSlots
    // rather than just those of the home set.
    EXPECT_EQ(hud().resIndex, 4);
    for (int slot = 0; slot < UIHomeManager::kResSlots; ++slot)
        EXPECT_FALSE(Shows(kHud + "TopBar/ResNode/Slot" + std::to_string(slot))) << slot;
    EXPECT_TRUE(Shows(kHud + "TopBar/StarNode"));
    PressBack();
    world.Step(0.5f);
    EXPECT_EQ(hud().resIndex, 0);
    EXPECT_TRUE(Shows(kHud + "TopBar/ResNode/Slot0"));
    EXPECT_FALSE(Shows(kHud + "TopBar/ResNode/Slot1"));  // no copper yet on the first island
}

TEST_F(HomeHudTest, CountersShowTheWalletInTheShortForm) {
    hud().UpdatePence(engine::BigDecimal(123456));
    hud().UpdateDiamond(42);
    // The expected text comes from the same formatter the counter should use, so the test checks
    // that the short form is applied without fixing its exact spelling.
    EXPECT_EQ(test::UiDriver::TextOf(kHud + "TopBar/ResNode/Slot0/txtCount"), Number::Numdispose(engine::BigDecimal(123456)));
    EXPECT_EQ(test::UiDriver::TextOf(kHud + "TopBar/ResNode/Slot5/txtCount"), "42");
}

TEST_F(HomeHudTest, BonusTextFollowsTheIncomeRate) {
    home().bonusRate = 1;
    hud().UpdateBonus();
    EXPECT_FALSE(Shows(kHud + "TopBar/StarNode/txtBonus"));
    // The text is the rate as a percentage, so 2 reads "200%". At a rate of 1 there is no bonus to
    // tell and the text is hidden.
    home().bonusRate = 2;
    hud().UpdateBonus();
    EXPECT_EQ(test::UiDriver::TextOf(kHud + "TopBar/StarNode/txtBonus"), "200%");
}

TEST_F(HomeHudTest, BuildingScreenSlidesTheButtonsAwayAndBack) {
    engine::Transform* row = test::UiDriver::Find(kHud + "Bottom/BottomRow")->transform();
    // Read before the screen opens: the slide is measured from this resting height, and the row
    // must return to exactly the same value.
    const float restY = row->localPosition().y;
    router().OpenWokerLayer();
    world.Step(0.5f);
    EXPECT_FLOAT_EQ(row->localPosition().y, restY - UIHomeManager::kRowDrop);
    PressBack();
    // Checked before any time passes: the screen counts as closed at once, while the row still
    // needs the following half second to slide back.
    EXPECT_FALSE(router().wokerLayer->IsOpen());
    world.Step(0.5f);
    EXPECT_FLOAT_EQ(row->localPosition().y, restY);
}

TEST_F(HomeHudTest, StarExpFlyInSendsThreeIconsAndPenceTwentyThatReturnToThePool) {
    engine::Transform* flying = test::UiDriver::Find(kHud + "ShowNode")->transform();
    auto active = [&] {
        int n = 0;
        // Pooled icons stay children of ShowNode when they are inactive, so childCount alone would
        // count idle ones too; only the active flag tells which are in flight.
        for (int i = 0; i < flying->childCount(); ++i) n += flying->GetChild(i)->gameObject()->activeSelf() ? 1 : 0;
        return n;
    };
    hud().ShowReward(5, {});
    world.StepFrames(1);
    EXPECT_EQ(active(), 3);
    world.Step(1.5f);
    EXPECT_EQ(active(), 1);  // the arrival effect of the first icon
    world.Step(1.f);
    EXPECT_EQ(active(), 0) << "the arrival effect goes back to the pool too";
    hud().ShowReward(1, {});
    world.StepFrames(1);
    EXPECT_GE(active(), 20);
}

}  // namespace

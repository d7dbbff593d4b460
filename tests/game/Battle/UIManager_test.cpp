// The battle HUD and the stage pedestal's end chest on the real scenes.
#include <gtest/gtest.h>

#include <string>

#include "Battle/CoreStage.h"
#include "Battle/HealthBar.h"
#include "Battle/WeaponChest.h"
#include "Managers/LayerManager.h"
#include "UI/BattleAtmosphere.h"
#include "UI/UIManager.h"
#include "UI/WarningBar.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "tests/game/Battle/BattleSceneWorld.h"

namespace {

using gametest::BattleSceneWorld;
using test::UiDriver;

class BattleHudTest : public BattleSceneWorld {
protected:
    // The instance is looked up on each call, so no test holds on to a HUD from before a HandOff.
    UIManager& hud() { return *UIManager::Instance(); }
    // A node under a hidden parent counts as hidden even if it is switched on itself. The path
    // must name an existing node, since the result is used directly.
    bool Shown(const char* path) { return UiDriver::Find(path)->activeInHierarchy(); }
};

struct Layout {
    int mode;
    bool wave, count, timer, boss;
};

TEST_F(BattleHudTest, TheHudShowsWhatTheModeCountsOn) {
    // Modes 0 and 1 count waves and monsters, 2 counts waves against a timer, 3 has the timer
    // alone, and 4 adds the boss bar to it.
    for (const Layout& l : {Layout{0, true, true, false, false}, Layout{1, true, true, false, false},
                            Layout{2, true, false, true, false}, Layout{3, false, false, true, false},
                            Layout{4, false, false, true, true}}) {
        SCOPED_TRACE("mode " + std::to_string(l.mode));
        HandOff(l.mode, 1);
        EXPECT_EQ(Shown("UIManager/txtWave"), l.wave);
        EXPECT_EQ(Shown("UIManager/txtMonsterCount"), l.count);
        EXPECT_EQ(Shown("UIManager/timeNode"), l.timer);
        EXPECT_EQ(Shown("UIManager/BossBar"), l.boss);
    }
}

TEST_F(BattleHudTest, TheMonsterCountLivesInItsTextAndNeverShowsZero) {
    HandOff(0, 1);
    // The argument is a change, added to the number read back from the text: empty plus 3 gives 3,
    // and 3 - 3 gives 0, which is written as empty.
    hud().UpdateMonsterCount(3);
    EXPECT_EQ(UiDriver::TextOf("UIManager/txtMonsterCount"), "3");
    hud().UpdateMonsterCount(-3);
    EXPECT_EQ(UiDriver::TextOf("UIManager/txtMonsterCount"), "");
    // Going below zero also leaves the text empty, so the -1 is forgotten and the next +1 gives 1,
    // not 0.
    hud().UpdateMonsterCount(-1);
    hud().UpdateMonsterCount(1);
    EXPECT_EQ(UiDriver::TextOf("UIManager/txtMonsterCount"), "1") << "an empty text reads as 0";
}

TEST_F(BattleHudTest, ABossInTheLastWaveRaisesTheWarningOnceWhileItShows) {
    HandOff(0, 1);
    // Wave 10 is the last here, so wave 9 shows the boss bar without the banner.
    game().wave = 9;
    hud().ShowBossHp();
    EXPECT_TRUE(Shown("UIManager/BossBar"));
    EXPECT_FALSE(Shown("UIManager/WarningBar")) << "not before the last wave";
    game().wave = 10;
    hud().ShowBossHp();
    EXPECT_TRUE(Shown("UIManager/WarningBar"));
    EXPECT_TRUE(hud().atmosphere->bigImage->gameObject()->activeSelf()) << "the atmosphere breathes";
    WarningBar* banner = hud().warningBar.get();
    world.Step(1);
    // The banner's own clock is compared around the second call; a restart would set it back.
    const float timeShown = banner->time;
    hud().ShowBossHp();
    EXPECT_FLOAT_EQ(banner->time, timeShown) << "the second boss does not restart the banner";
    // Now 3.5 s have passed since the warning, beyond the banner's 3 s but short of the
    // atmosphere's 3.8 s; the next half second reaches 4 s and ends that too.
    world.Step(2.5f);
    EXPECT_FALSE(Shown("UIManager/WarningBar")) << "3 s of scrolling, then it closes and hides";
    world.Step(0.5f);
    EXPECT_FALSE(hud().atmosphere->bigImage->gameObject()->activeSelf()) << "the breath is over after 3.8 s";
}

TEST_F(BattleHudTest, TheWarningLabelsScrollInAnEndlessLoop) {
    HandOff(0, 1);
    hud().ShowWarning();
    WarningBar* banner = hud().warningBar.get();
    for (int frame = 0; frame < 80; ++frame) {
        world.StepFrames(1);
        for (const auto& label : banner->texts) {
            // Labels stay in a half-open span one loop wide: the left edge is allowed, while the
            // right end must already have wrapped round.
            ASSERT_GE(label->localPosition().x, WarningBar::kLeftEdge);
            ASSERT_LT(label->localPosition().x, WarningBar::kLeftEdge + WarningBar::kLoop);
        }
    }
}

TEST_F(BattleHudTest, TheHerosBarFollowsItsOwnHealthAndArmourOnly) {
    HandOff(0, 1);
    CharacterControl* hero = game().player.get();
    const HealthBar* bar = hero->GetComponent<HealthBar>();
    ASSERT_TRUE(bar->UIbar);
    EXPECT_FALSE(bar->UIbar->activeSelf()) << "at full health without armour";
    // The armour bar is filled as a share of full health, so a tenth of hpMax shows as 0.1.
    hero->AddArmor(hero->hpMax / 10);
    EXPECT_TRUE(bar->UIbar->activeSelf());
    EXPECT_TRUE(bar->armorNode->activeSelf());
    EXPECT_FLOAT_EQ(bar->armorSlider->fillAmount(), 0.1f);

    // Another unit's armour and health are not the hero's.
    CharacterControl* other = engine::GameObject::Create("Other")->AddComponent<CharacterControl>();
    // The other unit gets the same full health and five times the armour, so if its update leaked
    // into the hero's bar, the fill would jump to 0.5.
    other->hp = other->hpMax = hero->hpMax;
    other->AddArmor(hero->hpMax / 2);
    EXPECT_FLOAT_EQ(bar->armorSlider->fillAmount(), 0.1f);

    // Health is set directly and the bar is checked after Heal: a half plus a quarter gives 0.75.
    hero->hp = hero->hpMax / 2;
    hero->Heal(hero->hpMax / 4);
    EXPECT_FLOAT_EQ(bar->healthSlider->fillAmount(), 0.75f);
}

TEST_F(BattleHudTest, ALossOffersTheReviveOnceInAStageBattleAndNeverInAChallenge) {
    HandOff(0, 1);
    StartStageRaid();
    world.Step(1.1f);
    ASSERT_EQ(game().state, BattleState::Fighting);
    hud().ShowEnd(-1);
    EXPECT_TRUE(game().isRevived) << "the revive offer's turn, used up";
    EXPECT_EQ(game().state, BattleState::Lost) << "a loss ends the fight";
    // Handing off to a challenge starts a new battle, so the revive used up above does not carry
    // over and isRevived staying false tests the mode itself.
    HandOff(2, 1);
    hud().ShowEnd(0);
    EXPECT_FALSE(game().isRevived);
    EXPECT_TRUE(Shown("LayerManager/ChallengeEndLayer"));
    EXPECT_FALSE(FabManager::Instance()->result);
}

TEST_F(BattleHudTest, TheSwipeHintOfTheFirstStageShowsHalfASecondIn) {
    // Map 2 is the control: the same wait there must not bring up the hint.
    for (const auto& [map, shown] : std::vector<std::pair<int, bool>>{{1, true}, {2, false}}) {
        HandOff(0, map);
        EXPECT_FALSE(Shown("UIManager/fingerSlide"));
        world.Step(0.5f);
        EXPECT_EQ(Shown("UIManager/fingerSlide"), shown) << "map " << map;
    }
}

TEST_F(BattleHudTest, TheRaisedChestOpensInOneSecondOfGameTimeAndShowsTheWonResult) {
    HandOff(0, 1);
    CoreStage* pedestal = GroundManager::Instance()->coreStage.get();
    WeaponChest* chest = pedestal->chest.get();
    EXPECT_FALSE(chest->gameObject()->activeSelf()) << "hidden until a win";
    StartStageRaid();
    world.Step(1.5f);
    ASSERT_EQ(game().state, BattleState::Fighting);
    // The win is set by hand, so ReShow has to be called by the test as well to bring the pedestal
    // back with its chest.
    game().state = BattleState::Won;  // as the last boss's death leaves it
    pedestal->ReShow();
    world.Step(0.4f);
    ASSERT_EQ(pedestal->state, CoreStage::kChestUp);
    EXPECT_TRUE(chest->gameObject()->activeSelf());

    // Coming within 1.9 units of the pedestal is what starts the opening; until then the chest
    // just stands raised.
    WalkNorthUntilWithin(1.9f);
    EXPECT_EQ(pedestal->state, CoreStage::kOpening);
    world.Step(0.5f);
    EXPECT_GT(chest->progressBox->fillAmount(), 0.4f);
    EXPECT_TRUE(chest->progressBox->transform()->parent()->gameObject()->activeSelf());
    // The opening has now run 1.05 s, so the bar is full and hidden, but the result still waits
    // for its own delay.
    world.Step(0.55f);
    EXPECT_FLOAT_EQ(chest->duration, WeaponChest::kDone);
    EXPECT_FALSE(chest->progressBox->transform()->parent()->gameObject()->activeSelf());
    EXPECT_FALSE(Shown("LayerManager/BattleEndLayer"));
    // At 1.9 s, about 0.9 s after the bar filled, the 0.8 s delay is over and the end layer is up.
    world.Step(0.85f);
    EXPECT_TRUE(Shown("LayerManager/BattleEndLayer")) << "0.8 s after the bar is full";
    EXPECT_TRUE(FabManager::Instance()->result);
}

}  // namespace

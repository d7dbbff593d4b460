// A stage trip as a returning player plays it: from the island the avatar walks onto the open
// stage's entry pad with the stick, the battle loads with the weapons the save equips, the hero
// wins it, and back home the stage moves on toward passed.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Battle/CoreStage.h"
#include "Battle/PlayerController.h"
#include "Battle/Weapon.h"
#include "Battle/WeaponController.h"
#include "Home/BattleField.h"
#include "Home/BattleGate.h"
#include "Home/BattleStage.h"
#include "Managers/BuildManager.h"
#include "Managers/HomeManager.h"
#include "game/Battle/BattleSceneWorld.h"
#include "support/JoystickPilot.h"
#include "support/ReturningPlayer.h"

namespace {

constexpr int kWeaponLevel = 100;

class StageTripTest : public gametest::BattleSceneWorld {
protected:
    static BattleField& Field() { return *BuildManager::Instance()->battleField; }
    static BattleStage& FirstStage() { return *Field().Stage(0); }

    // Walks the avatar onto the first stage's entry pad with the stick.
    void WalkOntoTheFirstStage() {
        gametest::JoystickPilot pilot(world, *HomeManager::Instance()->player);
        const engine::Vector3 pad = FirstStage().gate->trigger->position();
        ASSERT_GE(pilot.WalkTo(pad, 0.4f, 40 * kFramesPerSecond), 0) << "the pad is reachable";
    }

    std::vector<int> RackIds() {
        std::vector<int> ids;
        for (const Weapon* weapon : game().player->GetComponent<WeaponController>()->weaponList) ids.push_back(weapon->cfgId);
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    // The raid at the pedestal, won, and the end chest opened.
    void WinTheStage() {
        StartStageRaid();
        ASSERT_GT(StepUntil([&] { return game().state != BattleState::Fighting && game().state != BattleState::Waiting; },
                            240 * kFramesPerSecond),
                  0);
        ASSERT_EQ(game().state, BattleState::Won);
        world.Step(4.5f);
        WalkNorthUntilWithin(CoreStage::kChestReach - 0.5f);
        ASSERT_GT(StepUntil([&] { return FabManager::Instance()->result; }, 10 * kFramesPerSecond), 0);
    }
};

TEST_F(StageTripTest, TheAvatarWalksIntoTheOpenStageWinsItWithItsWeaponsAndComesBackToTheNextStage) {
    test::SaveArmedAtTheFirstStage(kWeaponLevel);
    Open(SceneNames::home);
    world.Step(3.f);
    ASSERT_EQ(FirstStage().stageId, 1);
    ASSERT_EQ(FirstStage().status, kStageOpen);
    EXPECT_FALSE(FirstStage().gate->wall->gameObject()->activeSelf()) << "the current open stage shows its way in";
    EXPECT_EQ(Field().status[3], kStageNone) << "the first island has three stages";

    WalkOntoTheFirstStage();
    ASSERT_GT(StepUntilScene(SceneNames::battleSeasons, 6 * kFramesPerSecond), 0) << "the pad hands the battle over";
    const FabManager& record = *FabManager::Instance();
    EXPECT_TRUE(record.isBattled);
    EXPECT_EQ(record.mode, 0);
    EXPECT_EQ(record.battleMap, 1);
    world.Step(2.f);
    EXPECT_EQ(RackIds(), (std::vector<int>{1, 2, 3, 4, 5, 6})) << "the hero carries what the save equips";

    WinTheStage();
    world.Step(2.f);  // the result screen pops up
    ASSERT_TRUE(Press("LayerManager/BattleEndLayer/Mask/Panel/btnHome"));
    ASSERT_GT(StepUntilScene(SceneNames::home, 10 * kFramesPerSecond), 0);
    world.Step(3.f);
    EXPECT_EQ(HomeManager::Instance()->map, 2) << "the island moves on to the next stage";
    EXPECT_EQ(FirstStage().status, kStageWon) << "the first partner's cage waits on the stage";
    EXPECT_FALSE(record.isBattled) << "the trip is over";
}

TEST_F(StageTripTest, ACoveredStageKeepsItsWallAndThePadStartsNoBattle) {
    test::SavePastTheTutorial();
    Open(SceneNames::home);
    world.Step(3.f);
    ASSERT_EQ(FirstStage().status, kStageCovered);
    EXPECT_TRUE(FirstStage().cloud->activeSelf());
    EXPECT_TRUE(FirstStage().gate->wall->gameObject()->activeSelf());
    gametest::JoystickPilot pilot(world, *HomeManager::Instance()->player);
    pilot.WalkTo(FirstStage().gate->trigger->position(), 0.4f, 20 * kFramesPerSecond);
    world.Step(5.f);
    EXPECT_EQ(ActiveScene(), SceneNames::home);
    EXPECT_FALSE(FabManager::Instance()->isBattled);
}

}  // namespace

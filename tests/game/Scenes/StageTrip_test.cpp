// A stage trip as a returning player plays it: from the island the avatar walks onto the open
// stage's entry pad with the stick, the battle loads with the weapons the save equips, the hero
// wins it, and back home the avatar's gun breaks the stage's cage; the freed traveler thanks it,
// the stage is passed, the task of clearing it completes, and the traveler follows the avatar out
// of the battle zone to the traveler office.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Battle/CoreStage.h"
#include "Battle/PlayerController.h"
#include "Battle/Weapon.h"
#include "Battle/WeaponController.h"
#include "Home/BattleField.h"
#include "Home/BattleGate.h"
#include "Home/BattleStage.h"
#include "Home/Cage.h"
#include "Home/Traveler.h"
#include "Home/TravelerOffice.h"
#include "Managers/BattleManager.h"
#include "Managers/BuildManager.h"
#include "Managers/HomeManager.h"
#include "Managers/LayerHomeManager.h"
#include "Managers/SaveKeys.h"
#include "Managers/TaskManager.h"
#include "Managers/TaskmentMeta.h"
#include "UI/DialogLayer.h"
#include "UI/NewFeatureLayer.h"
#include "engine/nav/NavMeshAgent.h"
#include "support/JoystickPilot.h"
#include "support/ReturningPlayer.h"
#include "support/StageTripWorld.h"

namespace {

constexpr int kWeaponLevel = 100;
constexpr int kClearFirstStageTask = 14;
const std::string kScreens = "HomeScreens/";

// Scene loading, frame stepping, walking and tapping come from the shared base; this fixture adds
// only the reading of the hero's rack. Both stage trips start from the same armed save, and they
// split the trip: the first stops at the won stage, the second carries on through the cage.
class StageTripTest : public gametest::StageTripWorld {
protected:
    // Works only once a battle scene has given the game a player with a weapon controller, since
    // neither is checked for null. Sorting makes the comparison independent of rack order, so 3,
    // 1, 2 reads as 1, 2, 3, while a weapon carried twice still shows up as a repeated id.
    std::vector<int> RackIds() {
        std::vector<int> ids;
        for (const Weapon* weapon : game().player->GetComponent<WeaponController>()->weaponList) ids.push_back(weapon->cfgId);
        std::sort(ids.begin(), ids.end());
        return ids;
    }
};

TEST_F(StageTripTest, TheAvatarWalksIntoTheOpenStageWinsItWithItsWeaponsAndComesBackToTheNextStage) {
    // The save is written before the home scene opens, so that the scene loads from it.
    test::SaveArmedAtTheFirstStage(kWeaponLevel);
    Open(SceneNames::home);
    world.Step(3.f);
    ASSERT_EQ(FirstStage().stageId, 1);
    ASSERT_EQ(FirstStage().status, kStageOpen);
    EXPECT_FALSE(FirstStage().gate->wall->gameObject()->activeSelf()) << "the current open stage shows its way in";
    // The statuses count from zero: three stages fill slots 0 to 2, so slot 3 is the first one
    // that must be empty.
    EXPECT_EQ(Field().status[3], kStageNone) << "the first island has three stages";

    WalkOntoTheFirstStage();
    ASSERT_GT(StepUntilScene(SceneNames::battleSeasons, 6 * kFramesPerSecond), 0) << "the pad hands the battle over";
    // This reference is read again after the return home, so the test relies on the same instance
    // outliving both scene changes.
    const FabManager& record = *FabManager::Instance();
    EXPECT_TRUE(record.isBattled);
    EXPECT_EQ(record.mode, 0);
    EXPECT_EQ(record.battleMap, 1);
    world.Step(2.f);
    EXPECT_EQ(RackIds(), (std::vector<int>{1, 2, 3, 4, 5, 6})) << "the hero carries what the save equips";

    WinTheStage();
    world.Step(2.f);  // the result screen's chests come up
    ASSERT_TRUE(Press("LayerManager/BattleEndLayer/Mask/Panel/Won/Tip/btnClaim"));
    ASSERT_GT(StepUntilScene(SceneNames::home, 10 * kFramesPerSecond), 0);
    world.Step(3.f);
    EXPECT_EQ(HomeManager::Instance()->map, 2) << "the island moves on to the next stage";
    // The stage is fetched afresh because the home scene was loaded again; a reference taken
    // before the battle would point into the old island. Won is not yet passed: that status comes
    // only after the cage is broken.
    EXPECT_EQ(FirstStage().status, kStageWon) << "the first partner's cage waits on the stage";
    EXPECT_FALSE(record.isBattled) << "the trip is over";
}

TEST_F(StageTripTest, BackFromTheWinTheGunBreaksTheCageAndTheFreedTravelerFollowsTheAvatarToTheOffice) {
    test::SaveArmedAtTheFirstStage(kWeaponLevel);
    // Only the clearing task is saved as running, with its progress at "0", so the later change to
    // "1" can come only from this trip.
    SaveKeys::task.Save(GameSaveStore(), TaskmentMeta{std::vector<TaskMeta>{{kClearFirstStageTask, "1", "0"}},
                                                       kClearFirstStageTask});
    Open(SceneNames::home);
    world.Step(3.f);
    // Guards the hard-coded row: if task 14 were of another type, the progress checks below would
    // prove nothing about clearing a stage.
    ASSERT_EQ(TaskManager::TypeOf(kClearFirstStageTask), BattleManager::kClearStageTask);
    PlayTheFirstStage();
    // A failed ASSERT inside a helper returns from that helper only, so the test has to stop
    // itself here.
    ASSERT_FALSE(HasFatalFailure());
    // The win's boxes and earnings are tapped away first; the cage's turn comes after them.
    ASSERT_TRUE(TapThroughTheWonBoxes());
    // Taken only after the trip, because the island's managers are built anew when the home scene
    // loads.
    LayerHomeManager& router = *LayerHomeManager::Instance();
    const auto rewardShown = [&] { return router.rewardLayer && router.rewardLayer->gameObject()->activeSelf(); };
    ASSERT_GT(StepUntil(rewardShown, 3 * kFramesPerSecond), 0) << "the exp, honor and pence of the win";
    // The result of the press is ignored on purpose: a tap that does not land is simply repeated
    // on the next poll until the layer is hidden or five seconds of frames run out.
    ASSERT_GT(StepUntil([&] {
                  if (rewardShown()) Press((kScreens + "RewardLayer/Mask").c_str());
                  return !rewardShown();
              }, 5 * kFramesPerSecond),
              0);

    Cage& cage = *FirstStage().cage;
    // The plain pointer keeps the traveler's identity after it leaves the cage, so the same object
    // can be recognised later as the one that follows the avatar.
    Traveler* traveler = cage.traveler.get();
    ASSERT_NE(traveler, nullptr);
    ASSERT_TRUE(cage.gameObject()->activeInHierarchy()) << "the first partner waits in the cage";
    EXPECT_EQ(traveler->index, 0);
    EXPECT_EQ(traveler->step, Traveler::kInCage);
    // The avatar stands at the stage it came out of, in the gun's reach: it shoots on its own.
    ASSERT_GT(StepUntil([&] { return cage.hp < Cage::kHits; }, 4 * kFramesPerSecond), 0) << "the gun fires at the cage";
    EXPECT_TRUE(cage.cover->activeSelf());
    const TaskManager& tasks = *TaskManager::Instance();
    EXPECT_EQ(tasks.tasks.front().current, "0") << "the stage is not cleared while its cage stands";
    ASSERT_GT(StepUntil([&] { return cage.hp == 0; }, 6 * kFramesPerSecond), 0);
    EXPECT_FALSE(cage.cover->activeSelf()) << "the bars burst";
    EXPECT_TRUE(HomeManager::Instance()->moveLock) << "the avatar waits for the traveler";

    BattleManager& battle = *BattleManager::Instance();
    ASSERT_GT(StepUntil([&] { return battle.traveler.get() == traveler; }, 3 * kFramesPerSecond), 0);
    EXPECT_EQ(traveler->step, Traveler::kFollowing);
    EXPECT_EQ(traveler->transform()->parent(), nullptr) << "it left the cage, which sinks";
    world.Step(1.f);
    EXPECT_NEAR(cage.transform()->position().y, Cage::kSunkHeight, 1e-3f);
    EXPECT_EQ(cage.state, Cage::kSunk);

    // The first partner thanks the avatar; the partners are announced, and the stage is passed.
    ASSERT_TRUE(TapShut([&] { return router.dialogLayer && router.dialogLayer->IsOpen() && router.dialogLayer->isClosable; },
                        kScreens + "DialogLayer/Mask/Panel/btnClose"));
    ASSERT_TRUE(TapShut([&] { return router.newFeatureLayer && router.newFeatureLayer->IsOpen() && router.newFeatureLayer->closable; },
                        kScreens + "NewFeatureLayer/Mask/Panel/btnClose"));
    // The live stage is waited for first; the field's own status slot is then checked separately.
    ASSERT_GT(StepUntil([&] { return FirstStage().status == kStagePassed; }, 6 * kFramesPerSecond), 0);
    EXPECT_EQ(Field().status[0], kStagePassed) << "saved passed";
    EXPECT_EQ(tasks.tasks.front().current, "1") << "clearing the first stage completes its task without a restart";
    EXPECT_TRUE(TaskManager::IsDone(tasks.tasks.front()));
    EXPECT_EQ(battle.GetBattleIndex(), 1);
    // The stick is used only after the move lock is released.
    ASSERT_GT(StepUntil([&] { return !HomeManager::Instance()->moveLock; }, 6 * kFramesPerSecond), 0);

    // Walking off, the avatar is followed; out of the battle zone the traveler heads for the office.
    gametest::JoystickPilot pilot(world, *HomeManager::Instance()->player);
    const engine::Transform& avatar = *HomeManager::Instance()->player->transform();
    // Three units off the pad along negative x: a spot away from the entry trigger that still has
    // to count as battle zone.
    const engine::Vector3 inside = FirstStage().gate->trigger->position() + engine::Vector3(-3.f, 0, 0);
    ASSERT_GE(pilot.WalkTo(inside, 0.4f, 20 * kFramesPerSecond), 0);
    world.Step(2.f);
    EXPECT_EQ(traveler->step, Traveler::kFollowing) << "still in the battle zone";
    EXPECT_LE(engine::Vector3::Distance(traveler->transform()->position(), avatar.position()), Traveler::kCatchUpReach)
        << "it caught up";
    const TravelerOffice* office = TravelerOffice::Current();
    ASSERT_NE(office, nullptr);
    // The goal lies four units in front of the office along z with a reach of one, and getting
    // there takes the avatar out of the battle zone.
    ASSERT_GE(pilot.WalkTo(office->transform()->position() + engine::Vector3(0, 0, 4), 1.f, 40 * kFramesPerSecond), 0);
    EXPECT_EQ(traveler->step, Traveler::kOnItsOwn) << "the avatar left the battle zone";
    EXPECT_TRUE(traveler->agent->enabled());
    EXPECT_EQ(battle.traveler.get(), traveler) << "the first partner stays the followed traveler until its figure shows";
    // The tent spot is an offset from the office's position, so the goal moves with the office.
    const engine::Vector3 tent = office->transform()->position() + Traveler::kTentSpot;
    ASSERT_GT(StepUntil([&] { return engine::Vector3::Distance(traveler->transform()->position(), tent) < 1.f; },
                        20 * kFramesPerSecond),
              0)
        << "it walks to the office";
}

// The counterpart of the open stage: with a save just past the tutorial the stage is covered, and
// the same walk must leave both the scene and the battle record unchanged.
TEST_F(StageTripTest, ACoveredStageKeepsItsWallAndThePadStartsNoBattle) {
    test::SavePastTheTutorial();
    Open(SceneNames::home);
    world.Step(3.f);
    ASSERT_EQ(FirstStage().status, kStageCovered);
    EXPECT_TRUE(FirstStage().cloud->activeSelf());
    EXPECT_TRUE(FirstStage().gate->wall->gameObject()->activeSelf());
    gametest::JoystickPilot pilot(world, *HomeManager::Instance()->player);
    // The walk's result is not asserted, because the standing wall may stop the avatar short of
    // the pad.
    pilot.WalkTo(FirstStage().gate->trigger->position(), 0.4f, 20 * kFramesPerSecond);
    // Five seconds give a wrongly started battle time to show before the scene is checked.
    world.Step(5.f);
    EXPECT_EQ(ActiveScene(), SceneNames::home);
    EXPECT_FALSE(FabManager::Instance()->isBattled);
}

}  // namespace

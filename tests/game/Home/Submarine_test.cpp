// Arriving on a new island: the home scene starts with everyone in the submarine, which sails in,
// lets the avatar ashore and then frees it.
#include <gtest/gtest.h>

#include "Home/DollPlayerController.h"
#include "Home/IslandRoster.h"
#include "Home/Submarine.h"
#include "Managers/BuildManager.h"
#include "Managers/FabManager.h"
#include "Managers/HomeManager.h"
#include "Managers/SaveManager.h"
#include "Scenes/SceneNames.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "support/GameSceneTest.h"
#include "support/ReturningPlayer.h"

namespace {

using engine::Vector3;

// The constructor writes the save before a scene is opened, so the home scene loads with the
// tutorial already behind the player. OpenArriving then sets up the arrival, and each test steps
// the clock through sailing, landing and closing.
class SubmarineTest : public gametest::GameSceneTest {
protected:
    SubmarineTest() { test::SavePastTheTutorial(); }
    // Sets isUp after the scene is open but before the first frame is stepped. That flag is what
    // makes the start an arrival: without it the submarine stays inactive, as the plain start test
    // shows. It returns void because ASSERT_NE can only be used in a void function.
    void OpenArriving() {
        Open(SceneNames::home);
        FabManager::Instance()->isUp = true;
        home = HomeManager::Instance();
        avatar = home->player.get();
        submarine = BuildManager::Instance()->submarine.get();
        ASSERT_NE(submarine, nullptr);
    }
    HomeManager* home = nullptr;
    DollPlayerController* avatar = nullptr;
    Submarine* submarine = nullptr;
};

TEST_F(SubmarineTest, EveryoneRidesInAndTheAvatarWalksAshoreFree) {
    OpenArriving();
    world.StepFrames(1);
    EXPECT_TRUE(submarine->gameObject()->activeSelf());
    EXPECT_EQ(avatar->transform()->parent(), submarine->transform());
    EXPECT_TRUE(home->moveLock);
    EXPECT_GT(submarine->transform()->position().z, Submarine::kStartZ - 1.f);  // just set out

    // The extra 0.1 second carries the clock past the landing, so the checks don't hang on the
    // exact frame in which the sail ends.
    world.Step(Submarine::kSailSeconds + 0.1f);
    EXPECT_NEAR(submarine->transform()->position().z, Submarine::kLandingZ, 1e-3f);
    EXPECT_EQ(avatar->transform()->parent(), nullptr);
    EXPECT_TRUE(avatar->agent->enabled());
    EXPECT_TRUE(home->moveLock);  // until the closing step
    EXPECT_TRUE(FabManager::Instance()->isUp);

    // The lock and the isUp flag outlast the landing and are cleared together by this later step.
    world.Step(Submarine::kCloseDelay);
    EXPECT_FALSE(home->moveLock);
    EXPECT_FALSE(FabManager::Instance()->isUp);
    // Ashore on the dock, where the walk out of the submarine ends.
    EXPECT_LT(Vector3::Distance(avatar->transform()->position(), Vector3(32, 0, 0)), 1.f);
}

TEST_F(SubmarineTest, TheRobotsRideWithoutGravityAndLandWithIt) {
    OpenArriving();
    world.StepFrames(1);
    std::vector<Worker*> riders;
    // Riders are picked while they are still children of the submarine, because landing clears the
    // parent. Empty refs, the player and workers elsewhere on the island are left out.
    for (const auto& ref : IslandRoster::Current().workers)
        if (ref && !ref->IsPlayer() && ref->transform()->parent() == submarine->transform()) riders.push_back(ref.get());
    // With no riders both loops below would pass without checking anything.
    ASSERT_FALSE(riders.empty());
    // Halfway through the sail, each robot must still be at the submarine's own position, so
    // neither falling nor lagging behind goes unnoticed.
    world.Step(Submarine::kSailSeconds / 2);
    for (Worker* robot : riders) {
        SCOPED_TRACE(robot->name());
        EXPECT_FALSE(robot->GetComponent<engine::Rigidbody>()->useGravity);
        EXPECT_LT(Vector3::Distance(robot->transform()->position(), submarine->transform()->position()), 1e-4f)
            << "carried along";
    }
    // Covers the second half of the sail, then five robot intervals plus 0.1 second, so robots let
    // out one after another have all landed before the checks.
    world.Step(Submarine::kSailSeconds / 2 + Submarine::kRobotInterval * 5 + 0.1f);
    for (Worker* robot : riders) {
        SCOPED_TRACE(robot->name());
        EXPECT_EQ(robot->transform()->parent(), nullptr);
        EXPECT_TRUE(robot->GetComponent<engine::Rigidbody>()->useGravity);
        EXPECT_NEAR(robot->transform()->position().y, 0, 1e-4f) << "on the ground";
    }
}

TEST_F(SubmarineTest, APlainStartLeavesTheSubmarineOutOfSight) {
    Open(SceneNames::home);
    world.StepFrames(2);
    EXPECT_FALSE(BuildManager::Instance()->submarine->gameObject()->activeSelf());
    EXPECT_EQ(HomeManager::Instance()->player->transform()->parent(), nullptr);
}

TEST_F(SubmarineTest, InTheTutorialItOnlyMovesTheTutorialOnAndStillEndsTheArrival) {
    OpenArriving();
    // Replaces the finished tutorial from the save with a running one at step 0. It must be set
    // before the clock moves, so that the landing finds it and advances the step to 1.
    SaveManager::Instance()->guide = GuideMeta{true, 0};
    world.Step(Submarine::kSailSeconds + 0.1f);
    EXPECT_EQ(SaveManager::Instance()->guide.step, 1);
    EXPECT_EQ(avatar->transform()->parent(), nullptr) << "the tutorial's next step, not the submarine, lets it out";
    // The closing step runs in the tutorial as well; otherwise the player would stay locked.
    world.Step(Submarine::kCloseDelay);
    EXPECT_FALSE(home->moveLock);
    EXPECT_FALSE(FabManager::Instance()->isUp);
}

}  // namespace

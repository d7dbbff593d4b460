// Arriving on a new island: the home scene starts with everyone in the submarine, which sails in,
// lets the avatar ashore and then frees it.
#include <gtest/gtest.h>

#include "Home/DollPlayerController.h"
#include "Home/Submarine.h"
#include "Managers/BuildManager.h"
#include "Managers/FabManager.h"
#include "Managers/HomeManager.h"
#include "Managers/SaveManager.h"
#include "Scenes/SceneNames.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "support/GameSceneTest.h"

namespace {

using engine::Vector3;

class SubmarineTest : public gametest::GameSceneTest {
protected:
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

    world.Step(Submarine::kSailSeconds + 0.1f);
    EXPECT_NEAR(submarine->transform()->position().z, Submarine::kLandingZ, 1e-3f);
    EXPECT_EQ(avatar->transform()->parent(), nullptr);
    EXPECT_TRUE(avatar->agent->enabled());
    EXPECT_TRUE(home->moveLock);  // until the closing step
    EXPECT_TRUE(FabManager::Instance()->isUp);

    world.Step(Submarine::kCloseDelay);
    EXPECT_FALSE(home->moveLock);
    EXPECT_FALSE(FabManager::Instance()->isUp);
    // Ashore on the dock, where the walk out of the submarine ends.
    EXPECT_LT(Vector3::Distance(avatar->transform()->position(), Vector3(32, 0, 0)), 1.f);
}

TEST_F(SubmarineTest, APlainStartLeavesTheSubmarineOutOfSight) {
    Open(SceneNames::home);
    world.StepFrames(2);
    EXPECT_FALSE(BuildManager::Instance()->submarine->gameObject()->activeSelf());
    EXPECT_EQ(HomeManager::Instance()->player->transform()->parent(), nullptr);
}

TEST_F(SubmarineTest, InTheTutorialItOnlyMovesTheTutorialOnAndStillEndsTheArrival) {
    OpenArriving();
    SaveManager::Instance()->guide = GuideMeta{true, 0};
    world.Step(Submarine::kSailSeconds + 0.1f);
    EXPECT_EQ(SaveManager::Instance()->guide.step, 1);
    EXPECT_EQ(avatar->transform()->parent(), submarine->transform());
    world.Step(Submarine::kCloseDelay);
    EXPECT_FALSE(home->moveLock);
    EXPECT_FALSE(FabManager::Instance()->isUp);
}

}  // namespace

// Where the tutorial's state comes from: a new game starts it, a saved guide record ends it, and
// a lost record on an island already saved does not replay it.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "support/HomeIslandWorld.h"
#include "Managers/GuideManager.h"
#include "Managers/SaveKeys.h"
#include "Managers/SaveManager.h"
#include "Managers/Storage.h"
#include "support/ReturningPlayer.h"

namespace {

class GuideStateTest : public ::testing::Test {
protected:
    engine::SaveStore& store() { return GameSaveStore(); }
    // A played island saved, with its guide record replaced by damaged bytes.
    void SaveIslandWithDamagedGuide() {
        test::SavePastTheTutorial();
        hometest::OpenIsland(world);
        ASSERT_TRUE(SaveManager::Instance()->SaveData());
        std::ofstream(store().folder() / "guide", std::ios::binary) << R"({"isGuide":tr)";
    }
    test::World world;
};

TEST_F(GuideStateTest, ANewGameStartsTheTutorialAtItsFirstStep) {
    hometest::OpenIsland(world);
    EXPECT_TRUE(GuideManager::IsGuide());
    EXPECT_EQ(GuideManager::Step(), GuideStep::Non);
}

TEST_F(GuideStateTest, AReturningPlayersRecordKeepsItOver) {
    test::SavePastTheTutorial();
    hometest::OpenIsland(world);
    EXPECT_FALSE(GuideManager::IsGuide());
    EXPECT_EQ(GuideManager::Step(), GuideStep::OpenBattle);
}

TEST_F(GuideStateTest, ALostRecordOnASavedIslandDoesNotReplayTheTutorialAndIsWrittenAgain) {
    ASSERT_NO_FATAL_FAILURE(SaveIslandWithDamagedGuide());
    hometest::OpenIsland(world);
    EXPECT_FALSE(GuideManager::IsGuide());
    EXPECT_EQ(GuideManager::Step(), GuideStep::OpenBattle);
    ASSERT_TRUE(SaveManager::Instance()->SaveData()) << "the island still saves";
    EXPECT_EQ(SaveKeys::guide.Load(store()), (GuideMeta{false, GuideMeta::kOver}));
}

}  // namespace

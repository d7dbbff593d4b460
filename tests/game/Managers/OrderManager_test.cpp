// Visitors and the tutorial: while it runs no customer or trader comes by timer; the rule reads
// the tutorial state once the save is loaded.
#include "Managers/OrderManager.h"

#include <gtest/gtest.h>

#include "Managers/SaveManager.h"
#include "HomeIslandWorld.h"

namespace {

TEST(OrderManagerTest, VisitorsWaitWhileTheTutorialRunsAndCountDownAfterIt) {
    test::World world;
    hometest::OpenIsland(world);
    ASSERT_TRUE(SaveManager::IsGuideRunning());
    EXPECT_EQ(OrderManager::Instance()->customState, -1);
    EXPECT_EQ(OrderManager::Instance()->tradeState, -1);

    // A game saved after the tutorial keeps its visitors' states.
    SaveManager::Instance()->guide = GuideMeta{false, GuideMeta::kOver};
    OrderManager::Instance()->customState = 0;
    OrderManager::Instance()->tradeState = 0;
    ASSERT_TRUE(SaveManager::Instance()->SaveData());
    hometest::OpenIsland(world);
    ASSERT_FALSE(SaveManager::IsGuideRunning());
    EXPECT_EQ(OrderManager::Instance()->customState, 0);
    EXPECT_EQ(OrderManager::Instance()->tradeState, 0);
}

}  // namespace

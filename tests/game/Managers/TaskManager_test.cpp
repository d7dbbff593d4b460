#include "Managers/TaskManager.h"

#include <gtest/gtest.h>

#include "Data/CfgTask.h"
#include "Managers/SaveManager.h"
#include "HomeIslandWorld.h"

namespace {

class TaskManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        hometest::OpenIsland(world);
        tasks = TaskManager::Instance();
        ASSERT_NE(tasks, nullptr);
        tasks->tasks.clear();
    }
    test::World world;
    TaskManager* tasks = nullptr;
};

TEST_F(TaskManagerTest, NoFirstTaskWhileTheTutorialRuns) {
    // The fixture's island is a fresh game, so its tutorial runs.
    EXPECT_TRUE(SaveManager::IsGuideRunning());
    EXPECT_TRUE(tasks->tasks.empty());
}

TEST_F(TaskManagerTest, InitTaskTakesTheTableTarget) {
    tasks->InitTask(1);
    ASSERT_EQ(tasks->tasks.size(), 1u);
    EXPECT_EQ(tasks->tasks[0].max, CfgTask::Instance().GetData(1)->num);
    EXPECT_EQ(tasks->tasks[0].current, "0");
    EXPECT_EQ(tasks->maxId, 1);
}

TEST_F(TaskManagerTest, CheckTaskReportsTheCallThatCompletesATask) {
    tasks->InitTask(1);  // type 3, target 10
    const int type = CfgTask::Instance().GetData(1)->type;
    EXPECT_FALSE(tasks->CheckTask(type, 4));
    EXPECT_FALSE(tasks->CheckTask(type + 1000, 100)) << "another type";
    EXPECT_TRUE(tasks->CheckTask(type, engine::BigDecimal(6)));
    EXPECT_FALSE(tasks->CheckTask(type, 1)) << "a done task takes no more";
    EXPECT_EQ(tasks->tasks[0].current, "10");
}

TEST_F(TaskManagerTest, IsTaskedFollowsTheChainAndIsTaskingTheOpenTasks) {
    EXPECT_FALSE(tasks->IsTasked(3));
    tasks->InitTask(2);
    const int reached = CfgTask::Instance().GetData(1)->type;
    const int open = CfgTask::Instance().GetData(2)->type;
    const int ahead = CfgTask::Instance().GetData(3)->type;
    EXPECT_TRUE(tasks->IsTasked(reached));
    EXPECT_TRUE(tasks->IsTasked(open));
    EXPECT_FALSE(tasks->IsTasked(ahead));
    EXPECT_TRUE(tasks->IsTasking(open));
    EXPECT_FALSE(tasks->IsTasking(reached));
}

}  // namespace

// The task banner on the HUD and the task list, played through the UI driver on the home scene.
#include <gtest/gtest.h>

#include "Data/CfgTask.h"
#include "Home/DollPlayerController.h"
#include "Home/RefineMachine.h"
#include "Managers/BuildManager.h"
#include "Managers/TaskManager.h"
#include "UI/GuideArrow.h"
#include "UI/ItemTask.h"
#include "UI/TaskLayer.h"
#include "support/HomeScreenWorld.h"

namespace {

const std::string kBanner = "HomeCanvas/HUD/TaskPanel/banner";

class TaskScreensTest : public homescreens::HomeScreenTest {
protected:
    void SetUp() override {
        HomeScreenTest::SetUp();
        tasks = TaskManager::Instance();
        ASSERT_NE(tasks, nullptr);
        tasks->tasks.clear();
    }
    TaskManager* tasks = nullptr;
};

TEST_F(TaskScreensTest, TheBannerShowsTheTaskAndClaimsIt) {
    tasks->InitTask(1);
    world.StepFrames(10);
    EXPECT_EQ(test::UiDriver::TextOf(kBanner + "/txtName"), TaskManager::GetDesc(1));
    EXPECT_EQ(test::UiDriver::TextOf(kBanner + "/progressBg/txtNum"), "0/10");
    EXPECT_FALSE(test::UiDriver::Find(kBanner + "/btnReward")->activeSelf());
    EXPECT_FALSE(test::UiDriver::Find(kBanner + "/btnNode")->activeSelf()) << "one task: no list button";
    tasks->CheckTask(3, 10);
    world.StepFrames(10);
    EXPECT_EQ(test::UiDriver::TextOf(kBanner + "/progressBg/txtNum"), "10/10");
    ASSERT_TRUE(ui.Press(kBanner + "/btnReward"));
    world.Step(1.f);
    ASSERT_EQ(tasks->tasks.size(), 1u);
    EXPECT_EQ(tasks->tasks[0].taskId, 2);
    EXPECT_EQ(tasks->maxId, 1);
    EXPECT_EQ(test::UiDriver::TextOf(kBanner + "/txtName"), TaskManager::GetDesc(2));
}

TEST_F(TaskScreensTest, TheBannerKeepsItsTaskAndMarksAnotherCompleteOne) {
    tasks->InitTask(1);
    tasks->InitTask(4);
    world.StepFrames(5);
    EXPECT_TRUE(test::UiDriver::Find(kBanner + "/btnNode")->activeSelf());
    tasks->tasks[1].current = tasks->tasks[1].max;
    tasks->CheckTask(TaskManager::TypeOf(4), 0);
    tasks->CheckTask(3, 0);
    world.StepFrames(5);
    EXPECT_EQ(test::UiDriver::TextOf(kBanner + "/txtName"), TaskManager::GetDesc(1));
}

TEST_F(TaskScreensTest, TheListClaimsACompleteTaskAndNavigatesAnIncompleteOne) {
    tasks->InitTask(1);
    tasks->InitTask(2);
    tasks->tasks[0].current = "10";
    world.StepFrames(5);
    ASSERT_TRUE(ui.Press(kBanner + "/btnNode"));
    world.Step(1.f);
    TaskLayer* layer = router().taskLayer.get();
    ASSERT_TRUE(layer->IsOpen());
    ASSERT_EQ(layer->itemTasks.size(), 2u);
    EXPECT_FLOAT_EQ(layer->itemTasks[0]->transform()->localPosition().x, -175);
    // The first cell is complete: a tap claims it.
    ItemTask* first = layer->itemTasks[0].get();
    first->DoClick();
    world.Step(1.f);
    // The chain goes on after the highest open row.
    ASSERT_EQ(tasks->tasks.size(), 2u);
    EXPECT_EQ(tasks->tasks[0].taskId, 2);
    EXPECT_EQ(tasks->tasks[1].taskId, 3);
    // The other is not: a tap navigates and closes the list.
    ASSERT_FALSE(layer->itemTasks.empty());
    layer->itemTasks[0]->DoClick();
    world.Step(1.f);
    EXPECT_FALSE(layer->IsOpen());
    EXPECT_EQ(tasks->navigateTaskType, TaskManager::TypeOf(2));
}

TEST_F(TaskScreensTest, ATapOnTheBannerWalksTheAvatarTowardTheTarget) {
    home().circulate = 0;
    tasks->InitTask(2);  // upgrade machine Gain2 #0
    world.StepFrames(5);
    RefineMachine* machine = BuildManager::Instance()->GetRefineMachine(GainsType::Gain2, 0);
    engine::Transform* target = machine->uiSets[2] ? machine->uiSets[2]->transform() : machine->transform();
    GuideArrow* arrow = hud().guideArrow.get();
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->target.get(), target) << "the arrow points at the new task's target";
    const float before = (avatar().transform()->position() - target->position()).magnitude();
    ASSERT_TRUE(ui.Press(kBanner));
    world.Step(2.f);
    const float after = (avatar().transform()->position() - target->position()).magnitude();
    EXPECT_LT(after, before - 1.f);
}

}  // namespace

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
#include "engine/core/GameObject.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/HomeScreenWorld.h"

namespace {

// Prefix for the paths of the banner's children. The banner itself can also be pressed under this
// path.
const std::string kBanner = "HomeCanvas/HUD/TaskPanel/banner";

// Starts each test on the opened home scene with an empty task list, so the tasks a test adds are
// the only ones at its start.
class TaskScreensTest : public homescreens::HomeScreenTest {
protected:
    void SetUp() override {
        // The base set-up has to run first, because the task manager is looked up right after it
        // and must exist by then.
        HomeScreenTest::SetUp();
        tasks = TaskManager::Instance();
        ASSERT_NE(tasks, nullptr);
        tasks->tasks.clear();
    }
    TaskManager* tasks = nullptr;
};

TEST_F(TaskScreensTest, TheBannerShowsTheTaskAndClaimsIt) {
    // Task 1 asks for ten of type 3, as the counter shows: it reads 0/10 here and 10/10 after
    // CheckTask(3, 10).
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
    // Claiming replaces the finished task with the next one, so the list keeps its length of one.
    // At that point maxId is 1, the task just claimed, and not the 2 that is now open.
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
    // Completes the second task by writing its progress directly. The two CheckTask calls with an
    // amount of 0 then report both task types without adding progress, and task 1 must still be
    // the one on the banner.
    tasks->tasks[1].current = tasks->tasks[1].max;
    tasks->CheckTask(TaskManager::TypeOf(4), 0);
    tasks->CheckTask(3, 0);
    world.StepFrames(5);
    EXPECT_EQ(test::UiDriver::TextOf(kBanner + "/txtName"), TaskManager::GetDesc(1));
}

TEST_F(TaskScreensTest, TheListClaimsACompleteTaskAndNavigatesAnIncompleteOne) {
    tasks->InitTask(1);
    tasks->InitTask(2);
    // Task 1 needs ten, so it is now complete while task 2 is not. The list therefore opens with
    // one cell of each kind.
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
    // Calls the cell's click handler directly, without going through the UI driver. A complete
    // task is claimed and the list stays open for the next step.
    first->DoClick();
    world.Step(1.f);
    // The chain goes on after the highest open row.
    ASSERT_EQ(tasks->tasks.size(), 2u);
    // Task 2 was already open, so claiming task 1 must not add it a second time. The open tasks go
    // from 1 and 2 to 2 and 3.
    EXPECT_EQ(tasks->tasks[0].taskId, 2);
    EXPECT_EQ(tasks->tasks[1].taskId, 3);
    // The other is not: a tap navigates and closes the list.
    ASSERT_FALSE(layer->itemTasks.empty());
    // The cell is read from the layer again because the list now begins with task 2, which is
    // incomplete.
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
    // Picks the third UI set of the machine if there is one, and otherwise the machine itself. The
    // arrow must hold exactly this transform.
    engine::Transform* target = machine->uiSets[2] ? machine->uiSets[2]->transform() : machine->transform();
    GuideArrow* arrow = hud().guideArrow.get();
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->target.get(), target) << "the arrow points at the new task's target";
    // The distance is taken before the press and again two seconds later. It has to shrink by more
    // than one unit, so a slight drift of the avatar does not pass for walking.
    const float before = (avatar().transform()->position() - target->position()).magnitude();
    ASSERT_TRUE(ui.Press(kBanner));
    world.Step(2.f);
    const float after = (avatar().transform()->position() - target->position()).magnitude();
    EXPECT_LT(after, before - 1.f);
}

// Every quest name stays inside the banner's box: a long one is drawn smaller, one that fits
// keeps the full size. Russian holds the longest names.
TEST_F(TaskScreensTest, TheBannerShrinksALongQuestNameIntoItsBoxAndLeavesAShortOneAlone) {
    constexpr int kLastTaskId = 200;  // ids run past 100 with gaps
    // The same text component serves the whole loop. It takes on a new name with each task and
    // language.
    engine::Text& name = *test::UiDriver::Find(kBanner + "/txtName")->GetComponent<engine::Text>();
    int shrunk = 0;
    int full = 0;
    for (const char* language : {"English", "Russian"}) {
        ASSERT_TRUE(engine::Localization::Instance().SetCurrentLanguage(language));
        for (int id = 1; id <= kLastTaskId; ++id) {
            // Skips the gaps between ids, which have no row in the table.
            if (!CfgTask::Instance().GetData(id)) continue;
            // The banner holds on to the task it already shows, so the list is emptied before the
            // next one is added. One frame then lets the banner take over the new name before it
            // is measured.
            tasks->tasks.clear();
            tasks->InitTask(id);
            world.StepFrames(1);
            SCOPED_TRACE(std::string(language) + " task " + std::to_string(id) + ": " + name.text());
            const engine::Rect box = name.rectTransform()->rect();
            const engine::TextLayoutResult& drawn = name.layout();
            // The drawn size may exceed the box by half a unit in either direction, which leaves
            // room for rounding in the layout.
            EXPECT_LE(drawn.size.x, box.width + 0.5f);
            EXPECT_LE(drawn.size.y, box.height + 0.5f);
            // preferredWidth is compared with the box to decide which rule applies: a name that
            // fits must be drawn at exactly its set size, a wider one at a smaller size.
            if (name.preferredWidth() <= box.width) {
                EXPECT_FLOAT_EQ(name.drawnFontSize(), static_cast<float>(name.fontSize()));
                ++full;
            } else {
                EXPECT_LT(name.drawnFontSize(), static_cast<float>(name.fontSize()));
                ++shrunk;
            }
        }
    }
    // Both kinds of name must have occurred. Without these two checks the test would also pass if
    // no task were found or if one of the branches were never reached.
    EXPECT_GT(shrunk, 0);
    EXPECT_GT(full, 0);
}

}  // namespace

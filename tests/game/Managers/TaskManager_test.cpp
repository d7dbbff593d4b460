/*
 * Exercises the task list on an opened home island: how a task starts, counts reports, is claimed
 * and is followed by the next. InitTask reads a table row and the island's state to set target and
 * starting progress, CheckTask adds reports of a matching type, and TaskComplete pays the reward
 * and moves the list on. Opening a building site is only queued by InitTask and happens when
 * HomeManager's DoCallBack runs. Several tests rewrite row 1 of the shared task table to reach
 * other types, and put it back at the end.
 */
#include "Managers/TaskManager.h"

#include <gtest/gtest.h>

#include "Data/CfgTask.h"
#include "Home/Airport.h"
#include "Home/Builder.h"
#include "Home/CropOffice.h"
#include "Home/IslandRoster.h"
#include "Home/RefineMachine.h"
#include "Home/RobotController.h"
#include "Home/SmithHouse.h"
#include "Home/WorkerOffice.h"
#include "Managers/BuildManager.h"
#include "Managers/ClothManager.h"
#include "Managers/HomeManager.h"
#include "Managers/LayerHomeManager.h"
#include "Managers/PartnerManager.h"
#include "Managers/SaveManager.h"
#include "UI/BannerTask.h"
#include "UI/GuideArrow.h"
#include "UI/TaskPanel.h"
#include "UI/TaskRewardLook.h"
#include "UI/UIHomeManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneObjects.h"
#include "engine/i18n/Localization.h"
#include "support/HomeIslandWorld.h"

namespace {

using engine::BigDecimal;

class TaskManagerTest : public ::testing::Test {
public:
    void SetUp() override {
        hometest::OpenIsland(world);
        tasks = TaskManager::Instance();
        home = HomeManager::Instance();
        ASSERT_NE(tasks, nullptr);
        ASSERT_NE(home, nullptr);
        // Each test begins with no tasks, so list sizes and indexes count just what the test
        // itself creates.
        tasks->tasks.clear();
    }
    // Lets tests name a task by its type instead of a row id. An unknown type gives id 0, which is
    // reported here without stopping the test.
    static int IdOf(int type) {
        const int id = CfgTask::Instance().GetIdByType(type);
        EXPECT_NE(id, 0) << "the table has a row of type " << type;
        return id;
    }
    // Runs whatever the queue holds.
    void Drain() {
        // A fixed eight rounds, so the loop ends even if a callback queues another one.
        for (int i = 0; i < 8; ++i) home->DoCallBack();
    }
    // Callers must have created a task first, because the size check reports but does not stop and
    // back() needs an element. The reference holds only until the list changes.
    const TaskMeta& Only() {
        EXPECT_EQ(tasks->tasks.size(), 1u);
        return tasks->tasks.back();
    }
    test::World world;
    TaskManager* tasks = nullptr;
    HomeManager* home = nullptr;
};

TEST_F(TaskManagerTest, NoFirstTaskWhileTheTutorialRuns) {
    // The fixture's island is a fresh game, so its tutorial runs.
    EXPECT_TRUE(SaveManager::IsGuideRunning());
    EXPECT_TRUE(tasks->tasks.empty());
}

// Progress and target are decimal texts, which is why the start is compared with "0" and the
// target with the row's num directly.
TEST_F(TaskManagerTest, InitTaskTakesTheTableTarget) {
    tasks->InitTask(1);
    ASSERT_EQ(tasks->tasks.size(), 1u);
    EXPECT_EQ(tasks->tasks[0].max, CfgTask::Instance().GetData(1)->num);
    EXPECT_EQ(tasks->tasks[0].current, "0");
    EXPECT_EQ(tasks->maxId, 0) << "only a claim raises the highest id";
}

// The result is true just for the report that reaches the target: 4 of 10 gives false, 4 + 6 = 10
// gives true, and a further 1 is refused, so the progress stays at 10. A report of a type the task
// doesn't have changes nothing.
TEST_F(TaskManagerTest, CheckTaskReportsTheCallThatCompletesATask) {
    tasks->InitTask(1);  // type 3, target 10
    const int type = CfgTask::Instance().GetData(1)->type;
    EXPECT_FALSE(tasks->CheckTask(type, 4));
    EXPECT_FALSE(tasks->CheckTask(type + 1000, 100)) << "another type";
    EXPECT_TRUE(tasks->CheckTask(type, engine::BigDecimal(6)));
    EXPECT_FALSE(tasks->CheckTask(type, 1)) << "a done task takes no more";
    EXPECT_EQ(tasks->tasks[0].current, "10");
}

// One report goes to each open task of the type. With 5 reported, the first goes from 8 to 13 and
// the second from 0 to 5. The call returns true although only one of them finished, and progress
// isn't cut back to the target, so a done task can hold 13 of 10.
TEST_F(TaskManagerTest, TwoTasksOfOneTypeAdvanceTogetherAndOvershootStays) {
    tasks->InitTask(1);
    tasks->InitTask(1);
    tasks->tasks[0].current = "8";
    EXPECT_TRUE(tasks->CheckTask(3, 5));
    EXPECT_EQ(tasks->tasks[0].current, "13");
    EXPECT_EQ(tasks->tasks[1].current, "5");
    EXPECT_TRUE(TaskManager::IsDone(tasks->tasks[0]));
}

// IsTasked also counts rows the chain has already passed: with only task 2 in the list, the type
// of row 1 is tasked and that of row 4 is not. IsTasking looks at the open tasks alone, so row 1's
// type fails there. Before any task is created, even the first row's type is not tasked.
TEST_F(TaskManagerTest, IsTaskedFollowsTheChainAndIsTaskingTheOpenTasks) {
    EXPECT_FALSE(tasks->IsTasked(3));
    tasks->InitTask(2);
    const int reached = CfgTask::Instance().GetData(1)->type;
    const int open = CfgTask::Instance().GetData(2)->type;
    const int ahead = CfgTask::Instance().GetData(4)->type;
    EXPECT_TRUE(tasks->IsTasked(reached));
    EXPECT_TRUE(tasks->IsTasked(open));
    EXPECT_FALSE(tasks->IsTasked(ahead));
    EXPECT_TRUE(tasks->IsTasking(open));
    EXPECT_FALSE(tasks->IsTasking(reached));
}

// Where a new task starts, read from the island as it stands.
struct StartCase {
    const char* name;
    int type;
    // May be empty, in which case the island is taken as it stands, including what earlier cases
    // changed.
    std::function<void(TaskManagerTest&)> arrange;
    std::function<std::string(const TaskData&)> expected;
};

RefineMachine* Machine(GainsType type, int index) { return BuildManager::Instance()->GetRefineMachine(type, index); }

// The cases run in order on one island and their changes add up, so an arrange step has to set
// each value its case depends on. The Gain3 machine, for example, goes from stage -1 (not built)
// to 0 (a site) to 1 (built), and its upgrade or speed-up task starts differently at each.
TEST_F(TaskManagerTest, ANewTaskStartsFromWhatTheIslandHolds) {
    const std::vector<StartCase> cases{
        {"harvest starts at 0", 3, {}, [](const TaskData&) { return "0"; }},
        {"first upgrade: the built machine's level", 52,
         [](TaskManagerTest&) {
             RefineMachine* m = Machine(GainsType::Gain2, 0);
             m->stage = 1;
             m->level = 4;
         },
         [](const TaskData&) { return "4"; }},
        {"an unbuilt machine's upgrade starts at 0", 58, [](TaskManagerTest&) { Machine(GainsType::Gain3, 0)->stage = -1; },
         [](const TaskData&) { return "0"; }},
        {"first speed-up of a site starts at 0", 50, [](TaskManagerTest&) { Machine(GainsType::Gain2, 0)->stage = 0; },
         [](const TaskData&) { return "0"; }},
        {"another speed-up of a site starts at 1", 107, [](TaskManagerTest&) { Machine(GainsType::Gain3, 0)->stage = 0; },
         [](const TaskData&) { return "1"; }},
        {"speed-up of a built machine: its speed level", 107,
         [](TaskManagerTest&) {
             RefineMachine* m = Machine(GainsType::Gain3, 0);
             m->stage = 1;
             m->speedLv = 12;
         },
         [](const TaskData&) { return "12"; }},
        {"gather speed: the crop office's level", 5, [](TaskManagerTest&) { IslandRoster::Current().cropOffice->speedLv = 2; },
         [](const TaskData&) { return "2"; }},
        {"star level", 110, [](TaskManagerTest& t) { t.home->level = 4; }, [](const TaskData&) { return "4"; }},
        {"stage already passed", 29, [](TaskManagerTest& t) { t.home->map = 2; }, [](const TaskData&) { return "1"; }},
        {"stage ahead", 29, [](TaskManagerTest& t) { t.home->map = 1; }, [](const TaskData&) { return "0"; }},
        {"travel task of the island being left", 78, [](TaskManagerTest& t) { t.home->circulate = 0; },
         [](const TaskData&) { return "0"; }},
        {"travel task already behind", 78, [](TaskManagerTest& t) { t.home->circulate = 1; },
         [](const TaskData&) { return "1"; }},
        {"airport site starts at 0", 14, {}, [](const TaskData&) { return "0"; }},
        {"a built mine office is bought already", 11,
         [](TaskManagerTest&) { IslandRoster::Current().cropOffice->stage = BuildStage::Built; },
         [](const TaskData&) { return "1"; }},
        {"a locked worker office starts at 0", 12,
         [](TaskManagerTest&) { engine::FindObjectOfType<WorkerOffice>(true)->stage = BuildStage::Locked; },
         [](const TaskData&) { return "0"; }},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Dropped before each case, because InitTask appends and Only() expects a single task.
        tasks->tasks.clear();
        if (c.arrange) c.arrange(*this);
        const int id = IdOf(c.type);
        tasks->InitTask(id);
        const TaskData& row = *CfgTask::Instance().GetData(id);
        EXPECT_EQ(Only().current, c.expected(row));
        // For a stage task num names the stage to clear and not an amount, so its target is 1:
        // passing the stage is a single step. Other types take num as their target.
        EXPECT_EQ(Only().max, c.type == 29 ? "1" : row.num);
    }
}

// Robot levels, partner and clothes counts are read from their owners; the table has no rows of
// some of these types, so row 1 stands in for each.
TEST_F(TaskManagerTest, RobotPartnerAndGearTasksStartFromTheirOwners) {
    // The cast gives null for a worker that isn't a RobotController, so both are asserted before
    // their levels are set.
    auto* miner = dynamic_cast<RobotController*>(BuildManager::Instance()->GetWorker(WorkerType::Miner));
    auto* refiner = dynamic_cast<RobotController*>(BuildManager::Instance()->GetWorker(WorkerType::Refiner));
    ASSERT_NE(miner, nullptr);
    ASSERT_NE(refiner, nullptr);
    miner->level = 6;
    refiner->level = 9;
    PartnerManager* partners = PartnerManager::Instance();
    ASSERT_NE(partners, nullptr);
    // The partners that count have levels 1, 3 and 2: three are at level 1 or more, two at 2 or
    // more, one at 3 or more and none at 4. That matches the counts expected for types 21 to 24.
    // Partner 27 at level 5 would add one to each if it counted.
    partners->GetPartnerByDuty(2)->level = 1;
    partners->GetPartnerByDuty(17)->level = 3;
    partners->GetPartnerByDuty(26)->level = 2;
    partners->GetPartnerByDuty(27)->level = 5;  // a traveler never counts
    ClothManager* cloths = ClothManager::Instance();
    ASSERT_NE(cloths, nullptr);
    cloths->cloths = {ClothMeta{1, 0, 1, 1, true}, ClothMeta{2, 0, 1, 2, false}, ClothMeta{3, 0, 1, 3, true}};
    struct Case {
        int type;
        const char* expected;
    };
    // Type 4 reads the miner's level and type 106 the refiner's; the two levels differ, so a
    // mix-up between the robots would show.
    const std::vector<Case> cases{{4, "6"}, {106, "9"}, {21, "3"}, {22, "2"}, {23, "1"}, {24, "0"}, {117, "2"}};
    auto* row = const_cast<TaskData*>(CfgTask::Instance().GetData(1));
    // The table is shared by the whole process and row 1 is edited in place, so the copy has to be
    // written back or later tests would read the altered type.
    const TaskData saved = *row;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        row->type = c.type;
        tasks->tasks.clear();
        tasks->InitTask(1);
        EXPECT_EQ(Only().current, c.expected);
    }
    *row = saved;
    cloths->cloths.clear();
}

// The map has to be greater than the stage, not equal to it. At map 1 a report for stage 1 is
// dropped and progress stays 0; at map 2 the same report counts and, with a target of 1, completes
// the task.
TEST_F(TaskManagerTest, AStageTaskCountsOnlyOnceTheMapIsPastItsStage) {
    home->map = 1;
    tasks->InitTask(CfgTask::Instance().GetIdByType(29));  // stage 1
    EXPECT_FALSE(tasks->CheckTask(29, 1)) << "map 1 is not past stage 1";
    EXPECT_EQ(Only().current, "0");
    home->map = 2;
    EXPECT_TRUE(tasks->CheckTask(29, 1));
}

TEST_F(TaskManagerTest, BuildSiteTasksOpenTheirSiteWhenTheQueueRuns) {
    BuildManager* build = BuildManager::Instance();
    struct SiteCase {
        int type;
        Building* building;
    };
    const std::vector<SiteCase> cases{{14, build->airport.get()},
                                      {112, build->smithHouse.get()},
                                      {11, IslandRoster::Current().cropOffice.get()},
                                      {12, engine::FindObjectOfType<WorkerOffice>(true)}};
    for (const SiteCase& c : cases) {
        SCOPED_TRACE(c.type);
        ASSERT_NE(c.building, nullptr);
        // The site is shut again before the task is created, so the later change of stage can only
        // come from the queued opening.
        c.building->stage = BuildStage::Locked;
        tasks->tasks.clear();
        tasks->InitTask(IdOf(c.type));
        EXPECT_EQ(c.building->stage, BuildStage::Locked) << "queued, not at once";
        // InitTask left the opening in the queue; this call takes it out, and three seconds of
        // game time pass before the stage is read.
        home->DoCallBack();
        world.Step(3.f);
        EXPECT_EQ(c.building->stage, BuildStage::BuildSite);
    }
}

// Creating a robot's buy task queues the opening of its site.
TEST_F(TaskManagerTest, ARobotsTaskOpensItsSiteWhenTheQueueRuns) {
    // Types 135 to 138 map onto worker types 1 to 4 by subtracting 134, so 135 is worker 1 and 138
    // is worker 4.
    for (int type = 135; type <= 138; ++type) {
        SCOPED_TRACE(type);
        auto* robot = dynamic_cast<RobotController*>(BuildManager::Instance()->GetWorker(static_cast<WorkerType>(type - 134)));
        ASSERT_NE(robot, nullptr);
        robot->OpenBuild();
        // Put back to before its site, so that the stage 0 seen later comes from the queue and not
        // from the OpenBuild call above.
        robot->SetStage(-1);
        tasks->tasks.clear();
        tasks->InitTask(IdOf(type));
        EXPECT_EQ(Only().current, "0");
        EXPECT_EQ(robot->stage(), -1);
        home->DoCallBack();
        world.Step(3.f);
        EXPECT_EQ(robot->stage(), 0) << "its site opened";
    }
}

// Every row of the first four islands can be created and takes a report of its own type.
TEST_F(TaskManagerTest, EveryRowOfTheFirstFourIslandsStartsAndCounts) {
    home->map = 100;  // every stage behind the player: stage tasks count
    // Ids are walked upwards from 1 until the table has no such row or a row belongs to an island
    // past the fourth. This relies on ids without gaps and on rows ordered by island.
    for (int id = 1; const TaskData* found = CfgTask::Instance().GetData(id); ++id) {
        const TaskData& row = *found;
        if (row.map > 4) break;
        SCOPED_TRACE("row " + std::to_string(row.id) + " type " + std::to_string(row.type));
        tasks->tasks.clear();
        tasks->InitTask(row.id);
        ASSERT_EQ(tasks->tasks.size(), 1u);
        // Rows start at different values depending on the island, so the later checks compare with
        // this start and not with 0: a row that starts at 4 must read 5 after one report.
        const auto start = BigDecimal::TryParse(Only().current);
        ASSERT_TRUE(start.has_value());
        // Some rows are met the moment they are created, and a done task takes no more reports.
        if (TaskManager::IsDone(Only())) continue;
        tasks->CheckTask(row.type + 1000, 1);
        EXPECT_EQ(Only().current, start->ToString()) << "another type leaves it";
        tasks->CheckTask(row.type, 1);
        EXPECT_EQ(Only().current, (*start + BigDecimal(1)).ToString());
        // Runs what this row queued, such as the opening of a site, before the next row is
        // created.
        Drain();
    }
}

// The reward of a claim by reward type, plus the 3 star exp every claim pays.
TEST_F(TaskManagerTest, AClaimPaysTheRowsRewardAndStarExp) {
    struct RewardCase {
        int rewardType;
        const char* reward;
        // Empty when the claim pays nothing but the star exp.
        std::optional<PropMeta> item;
    };
    const auto item = [](PropType type, int count, int cfgId = 0, int quality = 0) {
        PropMeta p;
        p.type = type;
        p.count = BigDecimal(count);
        p.cfgId = cfgId;
        p.quality = quality;
        return std::optional<PropMeta>(p);
    };
    // For reward type 7 the reward text is a partner's id and not an amount: "16" gives one card
    // with cfgId 16 and quality 1. Types 5 and 13 both pay copper, and type 4 adds no item, which
    // leaves the star entry alone in the list.
    const std::vector<RewardCase> cases{
        {1, "60", item(PropType::Pence, 60)},        {2, "20", item(PropType::Diamond, 20)},
        {3, "200", item(PropType::Honor, 200)},      {5, "100", item(PropType::Copper, 100)},
        {6, "100", item(PropType::SmithCard, 100)},  {7, "15", item(PropType::PartnerCard, 1, 15, 0)},
        {7, "16", item(PropType::PartnerCard, 1, 16, 1)}, {7, "26", item(PropType::PartnerCard, 1, 26, 1)},
        {7, "27", item(PropType::PartnerCard, 1, 27, 2)}, {8, "1", item(PropType::AdCard, 1)},
        {12, "50", item(PropType::Leaf, 50)},        {13, "7", item(PropType::Copper, 7)},
        {4, "1", std::nullopt},
    };
    auto& table = const_cast<CfgTask&>(CfgTask::Instance());
    auto* row = const_cast<TaskData*>(table.GetData(1));
    const TaskData saved = *row;
    for (const RewardCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.rewardType) + " " + c.reward);
        row->rewardType = c.rewardType;
        row->reward = c.reward;
        // The task is placed in the list already finished, with progress equal to its target, so
        // the claim can follow at once.
        tasks->tasks = {TaskMeta{1, saved.num, saved.num}};
        tasks->TaskComplete(1);
        // The list is filled afresh by each claim, with the item first and the star exp last. It
        // therefore holds 2 entries in every case with an item, however many claims came before.
        ASSERT_EQ(tasks->rewardList.size(), c.item ? 2u : 1u);
        if (c.item) {
            EXPECT_EQ(tasks->rewardList[0].type, c.item->type);
            EXPECT_EQ(tasks->rewardList[0].count, c.item->count);
            EXPECT_EQ(tasks->rewardList[0].cfgId, c.item->cfgId);
            EXPECT_EQ(tasks->rewardList[0].quality, c.item->quality);
        }
        EXPECT_EQ(tasks->rewardList.back().type, PropType::Star);
        EXPECT_EQ(tasks->rewardList.back().count, BigDecimal(3));
        EXPECT_EQ(tasks->maxId, 1);
        ASSERT_FALSE(tasks->tasks.empty());
        // The claimed task has left the list and its successor was appended, so the newest entry
        // is row 2.
        EXPECT_EQ(tasks->tasks.back().taskId, 2) << "the next row of the segment";
        // The reward layer is closed, if there is one, so that the next case claims with no layer
        // left open by this one.
        if (LayerHomeManager* router = LayerHomeManager::Instance(); router && router->rewardLayer) {
            router->rewardLayer->gameObject()->SetActive(false);
        }
    }
    *row = saved;
}

TEST_F(TaskManagerTest, TheEndOfASegmentBringsTheTravelTaskOnlyWhenNothingIsLeft) {
    // The travel row of type 78 directly follows island 1's last row, so one id less gives the end
    // of the segment. Claiming that row with another task still open only removes it, leaving 1
    // task. Claimed alone, it empties the list and the travel task comes in.
    const int last = IdOf(78) - 1;  // the last row of island 1
    tasks->tasks = {TaskMeta{last, "1", "1"}, TaskMeta{last - 1, "1", "0"}};
    tasks->TaskComplete(last);
    ASSERT_EQ(tasks->tasks.size(), 1u) << "another task is open: nothing new";
    tasks->tasks = {TaskMeta{last, "1", "1"}};
    tasks->TaskComplete(last);
    ASSERT_EQ(tasks->tasks.size(), 1u);
    EXPECT_EQ(TaskManager::TypeOf(tasks->tasks[0].taskId), 78);
}

TEST_F(TaskManagerTest, TravelFillsTheListAndSkipsRowsTheTableLacks) {
    // From circulate 0 the list becomes the travel row, already done, and the two rows after it: 3
    // tasks in all.
    home->circulate = 0;
    tasks->UpCirculate();
    ASSERT_EQ(tasks->tasks.size(), 3u);
    EXPECT_EQ(TaskManager::TypeOf(tasks->tasks[0].taskId), 78);
    EXPECT_TRUE(TaskManager::IsDone(tasks->tasks[0]));
    EXPECT_EQ(tasks->tasks[1].taskId, tasks->tasks[0].taskId + 1);
    // The last island's travel row has no rows after it, and a missing one none at all.
    home->circulate = -1000;
    // With no travel row for this value the list still ends up empty, so the three tasks from the
    // first call are gone. Creating or claiming an id the table lacks is tolerated as well.
    EXPECT_NO_FATAL_FAILURE(tasks->UpCirculate());
    EXPECT_TRUE(tasks->tasks.empty());
    EXPECT_NO_FATAL_FAILURE(tasks->InitTask(100000));
    EXPECT_NO_FATAL_FAILURE(tasks->TaskComplete(100000));
}

TEST_F(TaskManagerTest, TextsByType) {
    auto& l = engine::Localization::Instance();
    auto& table = const_cast<CfgTask&>(CfgTask::Instance());
    auto* row = const_cast<TaskData*>(table.GetData(1));
    const TaskData saved = *row;
    // Rewrites type and num of row 1 and asks for its text, so any type can be tried without a row
    // of its own. The row stays changed between calls and is restored at the end.
    const auto desc = [&](int type, const char* num = "1") {
        row->type = type;
        row->num = num;
        return TaskManager::GetDesc(1);
    };
    const auto replaced = [](std::string text, const std::string& arg) {
        // The search goes on behind the inserted text, so an argument that itself held {0} would
        // not be replaced again and the loop ends. The 3 is the length of the placeholder.
        for (std::size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + arg.size())) text.replace(at, 3, arg);
        return text;
    };
    EXPECT_EQ(desc(3), l.Get("GatherSlimes"));
    EXPECT_EQ(desc(88), "");
    EXPECT_EQ(desc(105), "");
    // num is "1" here, so the 11 in the island's name comes from the type. The stage text below
    // does use num, while the machine, station and buddy texts again follow from the type.
    EXPECT_EQ(desc(87), replaced(l.Get("Travel2Island"), l.Get("IslandName11")));
    EXPECT_EQ(desc(29, "12"), replaced(l.Get("ClearStage"), "12"));
    EXPECT_EQ(desc(59), replaced(l.Get("UpgradeStn"), l.Get("Machine2") + "2"));
    EXPECT_EQ(desc(50), replaced(l.Get("SpeedUpStn"), l.Get("Machine1") + "1"));
    EXPECT_EQ(desc(12), replaced(l.Get("BuyStn"), l.Get("WorkerHut")));
    EXPECT_EQ(desc(23), replaced(l.Get("OwnBuddy"), "3"));
    *row = saved;
}

// Reward types count from 1 and indexes from 0, so 1 gives 0 and 12 gives 11. Types outside 1 to
// 12 fall back to index 4, the one of type 5, copper. Partner 2 has index 0, and a smaller id
// stays at 0 instead of going negative.
TEST(TaskRewardLookTest, OutOfRangeRewardsAndPartnersClamp) {
    EXPECT_EQ(TaskRewardLook::RewardIndex(1), 0);
    EXPECT_EQ(TaskRewardLook::RewardIndex(12), 11);
    EXPECT_EQ(TaskRewardLook::RewardIndex(0), 4) << "paid as copper";
    EXPECT_EQ(TaskRewardLook::RewardIndex(13), 4);
    EXPECT_EQ(TaskRewardLook::PartnerIndex(2), 0);
    EXPECT_EQ(TaskRewardLook::PartnerIndex(0), 0);
    EXPECT_EQ(TaskRewardLook::PartnerIndex(5), 3);
}

}  // namespace

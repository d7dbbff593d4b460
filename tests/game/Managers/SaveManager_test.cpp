/*
 * Runs the save manager against a small island world and checks what reaches the save store and
 * what a later start makes of it. The usual path is to open the island, change the managers'
 * fields directly, call SaveData, perhaps advance the clock, then open again and compare. Saving
 * is refused while the tutorial runs, so most tests first mark it as finished. The last group
 * repeats a save and a departure on a file system that fails at a chosen step.
 */
#include "Managers/FabManager.h"
#include "Managers/SaveManager.h"

#include <gtest/gtest.h>

#include "Data/CfgTask.h"
#include "Home/Builder.h"
#include "Home/IslandRoster.h"
#include "Home/RefineMachine.h"
#include "Home/Worker.h"
#include "Managers/ClothManager.h"
#include "Managers/DropManager.h"
#include "Managers/EngineManager.h"
#include "Managers/HomeManager.h"
#include "Managers/OrderManager.h"
#include "Managers/PartnerManager.h"
#include "Managers/SaveKeys.h"
#include "Managers/TaskManager.h"
#include "Managers/TechManager.h"
#include "engine/core/Application.h"
#include "engine/storage/SaveStore.h"
#include "support/HomeIslandWorld.h"
#include "support/StorageTestSupport.h"

using engine::BigDecimal;
using storage_test::FaultyFileSystem;

namespace {

class SaveManagerTest : public ::testing::Test {
protected:
    // Opening again stands for a new start of the game, so both manager pointers are fetched
    // afresh each time. A pointer a test took from Instance() before the call must be fetched
    // again as well.
    void Open() {
        hometest::OpenIsland(world);
        home = HomeManager::Instance();
        save = SaveManager::Instance();
    }
    // Ends the tutorial so that the game saves.
    void OpenPastTutorial() {
        Open();
        // This changes only the manager in memory; the finished guide reaches the store with the
        // next successful save.
        save->guide = GuideMeta{false, 10};
    }
    engine::SaveStore& store() { return GameSaveStore(); }
    Worker* avatar() const { return IslandRoster::Current().GetWorker(WorkerType::Player); }
    // Returns the bag of the first saved worker. The result is an empty list when no workers are
    // saved, when the list is empty and when the bag is unset, so a test cannot tell these apart
    // by it.
    std::vector<int> SavedBag() {
        const auto workers = SaveKeys::workers.Load(store());
        return workers && !workers->empty() && (*workers)[0].bagGains ? *(*workers)[0].bagGains : std::vector<int>{};
    }

    test::World world;
    HomeManager* home = nullptr;
    SaveManager* save = nullptr;
};

TEST_F(SaveManagerTest, FreshInstallSavesNothingWhileTheTutorialRuns) {
    Open();
    ASSERT_TRUE(SaveManager::IsGuideRunning());
    world.Step(61.f);  // the first autosave and the one a minute later
    // False here means that the save was refused, and no key may appear in the store, not even the
    // guide's.
    EXPECT_FALSE(save->SaveData());
    EXPECT_FALSE(SaveKeys::pence.Exists(store()));
    EXPECT_FALSE(SaveKeys::guide.Exists(store()));
}

TEST_F(SaveManagerTest, AGameClosedInTheTutorialStartsItAgain) {
    Open();
    // The step and the money exist only in memory. As nothing is written, the next start has
    // nothing to load and both return to 0.
    save->guide.step = 4;
    home->pence = BigDecimal(500);
    world.Step(61.f);
    Open();
    EXPECT_TRUE(SaveManager::IsGuideRunning());
    EXPECT_EQ(save->guide.step, 0);
    EXPECT_EQ(home->pence, BigDecimal(0));
}

TEST_F(SaveManagerTest, FirstSaveAfterTheTutorialWritesEveryGroupAndTheGuide) {
    OpenPastTutorial();
    ASSERT_TRUE(save->SaveData());
    EXPECT_EQ(SaveKeys::guide.Load(store()), (GuideMeta{false, 10}));
    for (std::string_view key : {"pence", "saveTime", "slimeField", "customer", "task", "drop", "tech", "battle"}) {
        EXPECT_TRUE(store().Exists(key)) << key;
    }
}

TEST_F(SaveManagerTest, ARunningIslandLoadsBackEqual) {
    OpenPastTutorial();
    // Thirty digits are more than a double or a 64-bit integer can hold exactly, so a detour
    // through either would show as a difference.
    home->pence = BigDecimal::Parse("123456789012345678901234567890");
    home->copper = BigDecimal(77);
    home->diamond = 12.5;
    home->level = 6;
    home->circulate = 1;
    home->fundPay = {true, false, true};
    home->isNoAd = true;
    home->timeMerchant = 300;
    OrderManager::Instance()->customState = 1;
    // The last three arguments are what the reopened game must show again as the visitor: goods 2
    // of 5, of kind Gain3.
    OrderManager::Instance()->GenerateCustomer(0, 2, 5, GainsType::Gain3);
    TechManager::Instance()->techLevel = 4;
    DropManager::Instance()->dailys[3] = 2;
    DropManager::Instance()->effectiveTimes[0] = engine::Clock::Current().Now();
    // The list is emptied first so that it holds one known task, which then gets some progress to
    // compare.
    TaskManager::Instance()->tasks.clear();
    TaskManager::Instance()->InitTask(2);
    TaskManager::Instance()->CheckTask(CfgTask::Instance().GetData(2)->type, 3);
    // A copy is needed because opening the game again refills the manager's list.
    const std::vector<TaskMeta> tasks = TaskManager::Instance()->tasks;
    ASSERT_TRUE(save->SaveData());

    Open();
    EXPECT_EQ(home->pence, BigDecimal::Parse("123456789012345678901234567890"));
    EXPECT_EQ(home->copper, BigDecimal(77));
    EXPECT_EQ(home->diamond, 12.5);
    EXPECT_EQ(home->level, 6);
    EXPECT_EQ(home->circulate, 1);
    EXPECT_EQ(home->fundPay, (std::array<bool, 3>{true, false, true}));
    EXPECT_TRUE(home->isNoAd);
    EXPECT_NEAR(home->timeMerchant, 300, 3) << "only the seconds away and the start's ticks";
    EXPECT_EQ(OrderManager::Instance()->customer, (OrderManager::Visitor{2, 5, GainsType::Gain3, false}));
    EXPECT_EQ(TechManager::Instance()->techLevel, 4);
    EXPECT_EQ(DropManager::Instance()->dailys[3], 2);
    EXPECT_EQ(TaskManager::Instance()->tasks, tasks);
    EXPECT_FALSE(SaveManager::IsGuideRunning());
}

TEST_F(SaveManagerTest, OfflineSecondsRunDownTheTimers) {
    OpenPastTutorial();
    TechManager::Instance()->researchState = 0;
    // The absence of 1000 seconds below outlasts these 100, so the research must be found finished
    // after loading.
    TechManager::Instance()->researchTime = 100;
    PartnerManager::Instance()->partners[2].awardTime = 5000;
    FabManager::Instance()->isPartnerChanged = true;
    OrderManager::Instance()->customTime = 10;
    // One boost shorter than the absence, one not running and one longer: 50 - 1000 must stop at
    // 0, while 10000 - 1000 leaves about 9000.
    home->bonusDurations = {50.f, 0.f, 10000.f};
    ASSERT_TRUE(save->SaveData());
    world.clock().Advance(engine::TimeSpan::FromSeconds(1000));
    Open();
    EXPECT_EQ(TechManager::Instance()->researchState, TechManager::kResearchDone);
    EXPECT_NEAR(PartnerManager::Instance()->partners[2].awardTime, 4000, 2);
    // Away past the customer's interval: exactly one customer sets off on the first tick.
    EXPECT_EQ(OrderManager::Instance()->customState, OrderManager::kPresent);
    EXPECT_EQ(OrderManager::Instance()->customTime, 0.f);
    EXPECT_EQ(home->bonusDurations[0], 0.f) << "a boost that ran out is not restored";
    // Accepts 8996 to 9000: the ticks of the start may take a little more off, but the boost must
    // not come back longer than 9000.
    EXPECT_NEAR(home->bonusDurations[2], 9000 - 2, 2);
}

TEST_F(SaveManagerTest, ASaveFromTheFutureCountsAsJustMade) {
    OpenPastTutorial();
    TechManager::Instance()->researchState = 0;
    TechManager::Instance()->researchTime = 100;
    ASSERT_TRUE(save->SaveData());
    // The save time now lies five hours ahead of the clock. Taken as it stands, the difference
    // would be -18000 seconds and the research would grow from 100 to 18100 seconds.
    world.clock().Advance(engine::TimeSpan::FromHours(-5));  // the clock set back
    Open();
    EXPECT_FLOAT_EQ(save->offlineSeconds, 0);
    EXPECT_EQ(TechManager::Instance()->researchState, 0);
    EXPECT_FLOAT_EQ(TechManager::Instance()->researchTime, 100);
}

TEST_F(SaveManagerTest, TheSummonedWorkerComesBackForTheRestOfItsHire) {
    OpenPastTutorial();
    OrderManager::Instance()->RestoreWorker(600);
    ASSERT_TRUE(save->SaveData());
    world.clock().Advance(engine::TimeSpan::FromSeconds(100));
    Open();
    EXPECT_EQ(OrderManager::Instance()->workerState, 0);
    // 600 seconds of hire less the 100 away leaves 500; the tolerance covers the ticks of the
    // start.
    EXPECT_NEAR(OrderManager::Instance()->workerTime, 500, 2);
}

TEST_F(SaveManagerTest, UpCirculateDeletesExactlyTheIslandsKeys) {
    OpenPastTutorial();
    home->pence = BigDecimal(1000);
    home->diamond = 9;
    // The departure must store this value plus one, which is the 1 expected below.
    home->circulate = 0;
    ASSERT_TRUE(save->SaveData());
    save->UpCirculate();
    for (std::string_view key : {"slimeField", "customer", "airport", "pier", "battle"}) {
        EXPECT_FALSE(store().Exists(key)) << key;
    }
    // Money belongs to the island and starts again from 0, while diamonds and tasks are carried
    // over to the next one.
    EXPECT_EQ(SaveKeys::pence.Load(store()), BigDecimal(0));
    EXPECT_EQ(SaveKeys::circulate.Load(store()), 1);
    EXPECT_EQ(SaveKeys::diamond.Load(store()), 9);
    EXPECT_TRUE(SaveKeys::task.Exists(store()));
    EXPECT_TRUE(FabManager::Instance()->isUp);
    // A second call in the same scene does nothing.
    store().Save("circulate", 7);
    save->UpCirculate();
    EXPECT_EQ(SaveKeys::circulate.Load(store()), 7);
}

TEST_F(SaveManagerTest, QuittingTheApplicationSavesTheGame) {
    OpenPastTutorial();
    world.Step(1.f);  // past the first autosave
    // The next autosave is a minute away, so this amount can reach the store only through the
    // quit.
    home->pence = BigDecimal(4321);
    engine::Application::DeliverQuit();
    EXPECT_EQ(SaveKeys::pence.Load(store()), BigDecimal(4321));
}

TEST_F(SaveManagerTest, ABagStillBeingRestoredIsSavedAsLoaded) {
    OpenPastTutorial();
    avatar()->GenerateGain({0, 0, 1});
    // Gives the generated gains time to arrive in the bag, as the save takes what it holds at that
    // moment.
    world.Step(0.5f);
    ASSERT_TRUE(save->SaveData());
    ASSERT_EQ(SavedBag(), (std::vector<int>{0, 0, 1}));

    Open();  // its first autosave ran at once, before the bag came back
    EXPECT_EQ(SavedBag(), (std::vector<int>{0, 0, 1}));
    // The live bag is not filled yet at this point. Writing it as it is would lose the three gains
    // for good if the game closed now, so the save has to repeat the loaded list.
    ASSERT_TRUE(save->SaveData());
    EXPECT_EQ(SavedBag(), (std::vector<int>{0, 0, 1}));

    // Once the bag is back, saves follow it again.
    world.Step(0.5f);
    EXPECT_EQ(avatar()->BagKinds(), (std::vector<int>{0, 0, 1}));
    // A fourth gain shows that saves no longer repeat the loaded list, which would still have
    // three entries.
    avatar()->GenerateGain({2});
    world.Step(0.5f);
    ASSERT_TRUE(save->SaveData());
    EXPECT_EQ(SavedBag(), (std::vector<int>{0, 0, 1, 2}));
}

// Each machine as the test sets it, different from every other one and from a made machine.
struct MachineState {
    int stage, level, speedLv, step;
    float workDuration;
    int raw, produce;
    BigDecimal paid;  // into its site, at stage 0
};

// Setting up and checking both call this, so the expected state need not be kept. For i = 5 it
// gives stage 0, level 8, speedLv 2, step 3, workDuration 1.5, raw 2, produce 4 and 600 paid. The
// stages repeat every four machines, so the 14 machines cover each stage at least three times.
MachineState StateOfMachine(int i) {
    const int stages[] = {1, 0, -1, -2};
    const int stage = stages[i % 4];
    return MachineState{stage,   3 + i, 2 + i % 5, 1 + i % 3, 0.25f * static_cast<float>(i + 1), 1 + i % 4, 2 + i % 3,
                        stage == 0 ? BigDecimal(100 * (i + 1)) : BigDecimal()};
}

std::vector<RefineMachine*> Machines() {
    // Keeps the roster's order, which ties a machine to its index before and after loading. Each
    // entry must be a RefineMachine, since the tests use the pointers unchecked.
    std::vector<RefineMachine*> machines;
    for (const auto& ref : IslandRoster::Current().refineMachines)
        machines.push_back(dynamic_cast<RefineMachine*>(ref.get()));
    return machines;
}

TEST_F(SaveManagerTest, EveryMachineComesBackAsItWasSaved) {
    OpenPastTutorial();
    const std::vector<RefineMachine*> before = Machines();
    ASSERT_EQ(before.size(), 14u);
    for (std::size_t i = 0; i < before.size(); ++i) {
        RefineMachine* machine = before[i];
        const MachineState state = StateOfMachine(static_cast<int>(i));
        machine->stage = state.stage;
        machine->level = state.level;
        machine->speedLv = state.speedLv;
        machine->step = state.step;
        machine->workDuration = state.workDuration;
        // GenerateRaw and GenerateProduce add to the stock, so only the difference from the
        // present count is passed, which reaches the target whatever the machine starts with.
        machine->GenerateRaw(state.raw - machine->RawCount());
        machine->GenerateProduce(state.produce - machine->ProduceCount());
        // Money is paid into a machine's site only at stage 0; the other stages have no amount to
        // set or compare.
        if (state.stage == 0) machine->GetComponent<Builder>()->InitPence(state.paid);
    }
    ASSERT_TRUE(save->SaveData());

    hometest::BuildIsland(world);  // checked before the machines run a frame
    const std::vector<RefineMachine*> after = Machines();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        SCOPED_TRACE("machine " + std::to_string(i));
        const RefineMachine* machine = after[i];
        const MachineState state = StateOfMachine(static_cast<int>(i));
        EXPECT_EQ(machine->stage, state.stage);
        EXPECT_EQ(machine->level, state.level);
        EXPECT_EQ(machine->speedLv, state.speedLv);
        EXPECT_EQ(machine->step, state.step);
        EXPECT_FLOAT_EQ(machine->workDuration, state.workDuration);
        EXPECT_EQ(machine->RawCount(), state.raw);
        EXPECT_EQ(machine->ProduceCount(), state.produce);
        if (state.stage == 0) {
            EXPECT_EQ(machine->GetComponent<Builder>()->penceCollect, state.paid);
        }
    }
}

TEST_F(SaveManagerTest, TheDropBoostsLoseTheSecondsAway) {
    OpenPastTutorial();
    DropManager* drops = DropManager::Instance();
    // Four different values, so that two boosts swapped in the record would be noticed. After 150
    // seconds away they must stand at 350, 250, 150 and 50.
    drops->speakerDuration = 500;
    drops->batteryDuration = 400;
    drops->shoesDuration = 300;
    drops->expressDuration = 200;
    ASSERT_TRUE(save->SaveData());
    world.clock().Advance(engine::TimeSpan::FromSeconds(150));

    hometest::BuildIsland(world);
    // BuildIsland does not refresh the fixture's pointers as Open does, so the managers are asked
    // for again from here on.
    drops = DropManager::Instance();
    EXPECT_NEAR(drops->speakerDuration, 350, 1);
    EXPECT_NEAR(drops->batteryDuration, 250, 1);
    EXPECT_NEAR(drops->shoesDuration, 150, 1);
    EXPECT_NEAR(drops->expressDuration, 50, 1);

    // Away longer than any of them: none comes back.
    ASSERT_TRUE(SaveManager::Instance()->SaveData());
    // The longest boost has about 350 seconds left, so 1000 seconds outlast all four. Each must
    // stop at exactly 0 and not go negative.
    world.clock().Advance(engine::TimeSpan::FromSeconds(1000));
    hometest::BuildIsland(world);
    drops = DropManager::Instance();
    for (float left : {drops->speakerDuration, drops->batteryDuration, drops->shoesDuration, drops->expressDuration})
        EXPECT_EQ(left, 0.f);
}

TEST_F(SaveManagerTest, GearPartArraysLoadAtSevenEntries) {
    // Written before the island opens, so that the first load finds them. One list is too short,
    // one too long, and superTokens is absent altogether. No guide is saved, so these records load
    // although the tutorial is still to run.
    store().Save("cloth", engine::Json::parse(R"({"cloths":[],"blueprints":[1,2,3]})"));
    store().Save("engine", engine::Json::parse(R"({"engines":[],"lowTokens":[1,2,3,4,5,6,7,8,9]})"));
    Open();
    const auto& blueprints = ClothManager::Instance()->blueprints;
    EXPECT_EQ(std::vector<int>(blueprints.begin(), blueprints.end()), (std::vector<int>{1, 2, 3, 0, 0, 0, 0}));
    const auto& lowTokens = EngineManager::Instance()->lowTokens;
    EXPECT_EQ(std::vector<int>(lowTokens.begin(), lowTokens.end()), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    // An unset array in the record becomes seven zeros in the manager, so code that indexes by
    // part finds an entry for each.
    const auto& superTokens = EngineManager::Instance()->superTokens;
    EXPECT_EQ(std::vector<int>(superTokens.begin(), superTokens.end()), std::vector<int>(7, 0)) << "unset: none";
}

// A save step cut short by the disk leaves the previous whole save.
struct FaultCase {
    const char* name;
    FaultyFileSystem::Fault fault;
    // Counted from the call of FailNth, with 1 as the next operation of that kind; writes made
    // before the call do not count.
    int nth;

    // googletest finds this overload and prints the case by its name instead of dumping its bytes.
    friend void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }
};

class SaveManagerFaultTest : public SaveManagerTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(SaveManagerFaultTest, AFailedSaveOrDepartureLeavesThePreviousSaveWhole) {
    const FaultCase& c = GetParam();
    FaultyFileSystem fs;
    // Works on the same folder as the world's own store, but through the file system that can be
    // told to fail.
    engine::SaveStore faulty(world.dataDir(), fs);
    OpenPastTutorial();
    // Swapped in after opening, so loading is untouched and only the manager's later work meets
    // the fault.
    save->store = &faulty;
    home->pence = BigDecimal(1000);
    ASSERT_TRUE(save->SaveData());

    // Several keys change, so the failing write can fall after the first new file.
    home->pence = BigDecimal(2000);
    home->copper = BigDecimal(5);
    home->diamond = 3;
    home->level = 2;
    fs.FailNth(c.fault, c.nth);
    EXPECT_FALSE(save->SaveData());
    // The old amount must still be there although 2000 was about to replace it: the keys of one
    // save change together or not at all.
    EXPECT_EQ(SaveKeys::pence.Load(faulty), BigDecimal(1000));

    // The failed save used up the first fault, so it is armed again for the departure.
    fs.FailNth(c.fault, c.nth);
    save->UpCirculate();
    // Proves that the departure got as far as the failing step; without this, a call that did
    // nothing would pass the checks below.
    EXPECT_TRUE(fs.fired());
    // A new store on the ordinary file system reads what the disk really holds, as the next start
    // of the game would.
    engine::SaveStore reopened(world.dataDir());
    EXPECT_EQ(SaveKeys::pence.Load(reopened), BigDecimal(1000));
    // A departure that took effect would have left 1 here, no money and no slimeField.
    EXPECT_EQ(SaveKeys::circulate.Load(reopened), 0);
    EXPECT_TRUE(SaveKeys::slimeField.Exists(reopened));
}

// The third write fails when two new files have already been written, which is where a
// half-replaced save could appear. The lambda turns each case's name into the test's suffix, so
// names must be unique and suitable for a googletest name.
INSTANTIATE_TEST_SUITE_P(Faults, SaveManagerFaultTest,
                         ::testing::Values(FaultCase{"FirstWrite", FaultyFileSystem::Fault::Write, 1},
                                           FaultCase{"ThirdWrite", FaultyFileSystem::Fault::Write, 3},
                                           FaultCase{"FirstSync", FaultyFileSystem::Fault::Sync, 1},
                                           FaultCase{"FirstRename", FaultyFileSystem::Fault::Rename, 1}),
                         [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

}  // namespace

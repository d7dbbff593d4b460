/*
 * Checks how the island roster lists machines and workers and which machine it picks for a robot.
 * Most tests describe machines as setups, let Build create the scene, fill stacks through the
 * fixture and compare the roster's answer with the fixture's own machines by index. Order matters
 * throughout: it settles ties between machines, and a worker's place in the list is its save slot.
 * The last test opens the home island scene instead of a built one.
 */
#include "Home/IslandRoster.h"
#include "Home/RobotController.h"

#include <gtest/gtest.h>

#include "Home/RefineMachine.h"
#include "Home/Worker.h"
#include "engine/core/SceneObjects.h"
#include "support/HomeIslandWorld.h"
#include "support/MachineScene.h"

namespace {

using machinetest::MachineSetup;

class IslandRosterTest : public machinetest::MachineScene {
protected:
    // Gives machine i exactly `count` raw tokens.
    void FillRaw(int i, int count) { machines[i]->GenerateRaw(count); }
    // Adds to what the machine already holds, so repeated calls add up.
    void FillProduce(int i, int count) { machines[i]->GenerateProduce(count); }
    IslandRoster& roster() { return IslandRoster::Current(); }
};

struct DeliveryCase {
    const char* name;
    std::vector<MachineSetup> setups;
    std::vector<int> raws;  // raw tokens per machine
    WorkerType robot;
    int expected;  // index into the machines, -1 for none
    friend void PrintTo(const DeliveryCase& c, std::ostream* os) { *os << c.name; }
};

class IslandRosterDeliveryTest : public IslandRosterTest, public ::testing::WithParamInterface<DeliveryCase> {};

// The rules apply in the order of the name: a later one counts only when the earlier ones tie.
// Which machines are candidates at all depends on the robot's type and on their being built.
TEST_P(IslandRosterDeliveryTest, RobotsDeliverToTheFewestRawThenTheLongestLineThenTheLater) {
    const DeliveryCase& c = GetParam();
    Build(c.setups);
    for (std::size_t i = 0; i < c.raws.size(); ++i) FillRaw(static_cast<int>(i), c.raws[i]);
    GainsRefiner* chosen = roster().GetLeastRawRefineMachine(c.robot);
    if (c.expected < 0) {
        EXPECT_EQ(chosen, nullptr);
    } else {
        EXPECT_EQ(chosen, machines[c.expected]);
    }
}

using G = GainsType;
// In FewerRawBeatsALongerLine, machine 0 holds 3 raw tokens and feeds a Gain4 machine, while
// machine 2 holds 2 and feeds none; 2 is less than 3, so line length is never compared. In
// MinersFeedTheGain2Machines the empty Gain3 machine loses to one holding 5, because miners do not
// serve it.
INSTANTIATE_TEST_SUITE_P(
    IslandRoster, IslandRosterDeliveryTest,
    ::testing::Values(
        // Two empty Gain3 machines; the first feeds a line of two built machines, the second one.
        DeliveryCase{"LongerLineWins",
                     {{G::Gain3, 0, 1}, {G::Gain4, 0, 1}, {G::Gain5, 0, 1}, {G::Gain3, 1, 1}, {G::Gain4, 1, 1}},
                     {0, 0, 0, 0, 0},
                     WorkerType::Refiner,
                     0},
        DeliveryCase{"EqualLinesGoToTheLater", {{G::Gain3, 0, 1}, {G::Gain3, 1, 1}}, {0, 0}, WorkerType::Factory, 1},
        DeliveryCase{"FewerRawBeatsALongerLine",
                     {{G::Gain3, 0, 1}, {G::Gain4, 0, 1}, {G::Gain3, 1, 1}},
                     {3, 0, 2},
                     WorkerType::Refiner,
                     2},
        DeliveryCase{"MinersFeedTheGain2Machines", {{G::Gain3, 0, 1}, {G::Gain2, 0, 1}}, {0, 5}, WorkerType::Miner, 1},
        DeliveryCase{"UnbuiltMachinesAreNoTarget", {{G::Gain2, 0, 0}, {G::Gain3, 0, -1}}, {0, 0}, WorkerType::Miner, -1}),
    [](const auto& info) { return info.param.name; });

TEST_F(IslandRosterTest, CollectorsGoToTheMostProductsAndAnEmptyLineEndStillCounts) {
    Build({{G::Gain3, 0, 1}, {G::Gain3, 1, 1}, {G::Gain3, 2, 1}, {G::Gain2, 0, 1}});
    // All empty: the last end of a line, not none.
    EXPECT_EQ(roster().GetMostProduceRefineMachine(WorkerType::Factory), machines[2]);
    // Two products lift the first machine above the later empty ones, so the tie rule no longer
    // decides. The refiner's answer stays with the Gain2 machine, which is empty but the only one
    // of its kind.
    FillProduce(0, 2);
    EXPECT_EQ(roster().GetMostProduceRefineMachine(WorkerType::Factory), machines[0]);
    EXPECT_EQ(roster().GetMostProduceRefineMachine(WorkerType::Refiner), machines[3]);
}

// Machine 0 has the most products, 5, but is passed over because the built Gain4 machine of its
// line takes them.
TEST_F(IslandRosterTest, AMachineWithABuiltSuccessorIsNoLineEnd) {
    Build({{G::Gain3, 0, 1}, {G::Gain4, 0, 1}, {G::Gain3, 1, 1}});
    FillProduce(0, 5);
    // The Gain3 machine's full stack feeds its Gain4 machine; the two ends tie on nothing.
    EXPECT_EQ(roster().GetMostProduceRefineMachine(WorkerType::Factory), machines[2]);
}

TEST_F(IslandRosterTest, WorkersKeepTheirSiblingOrderWhichIsTheirSaveSlot) {
    std::vector<Worker*> made;
    Build({}, [&] {
        engine::GameObject* office = engine::GameObject::Create("Office");
        // Made in the order 2, 0, 1 of their places under the office.
        for (const char* name : {"Robot2", "Robot0", "Robot1"}) {
            auto* robot = engine::GameObject::Create(name, office)->AddComponent<Worker>();
            robot->workerType = WorkerType::Miner;
            made.push_back(robot);
        }
        // The robots stand as 2, 0, 1. Moving Robot2 to index 2 gives 0, 1, 2, and the next call
        // pins Robot0 to the front. Creation order and sibling order now differ, so the names show
        // which one the roster follows.
        made[0]->gameObject()->SetSiblingIndex(2);
        made[1]->gameObject()->SetSiblingIndex(0);
    });
    std::vector<std::string> names;
    for (const auto& worker : roster().workers) names.push_back(worker->gameObject()->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Robot0", "Robot1", "Robot2"}));
}

// Leaving out an inactive machine would shift those after it, so the test compares each index and
// not just the count.
TEST_F(IslandRosterTest, InactiveMachinesAreListedInTheirPlace) {
    Build({{G::Gain2, 0, 1}, {G::Gain3, 0, -1}, {G::Gain3, 1, -1}},
          [&] { machines[1]->gameObject()->SetActive(false); });
    ASSERT_EQ(roster().refineMachines.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(roster().refineMachines[i].get(), machines[i]) << i;
}

TEST_F(IslandRosterTest, AnIslandLeftBehindLeavesNothingInTheLists) {
    Build({{G::Gain2, 0, 1}, {G::Gain3, 0, 1}});
    // These pointers belong to the first island. They are dropped so that machines[0] below means
    // the new island's machine.
    machines.clear();
    Build({{G::Gain3, 0, 1}});
    ASSERT_EQ(roster().refineMachines.size(), 1u);
    EXPECT_EQ(roster().refineMachines[0].get(), machines[0]);
}

// On the home island the avatar comes first and the robots follow by their place, which is
// their save slot; an inactive robot keeps its place.
TEST(IslandRosterHomeTest, AnInactiveRobotKeepsItsPlaceWhichIsItsSaveSlot) {
    test::World world;
    // The refiner robot sits in the middle of the robots, so skipping it would move the factory
    // and market robots up a slot and the list below would differ.
    hometest::OpenIsland(world, [] {
        // Not yet offered on this island.
        for (RobotController* robot : engine::FindObjectsOfType<RobotController>())
            if (robot->workerType == WorkerType::Refiner) robot->gameObject()->SetActive(false);
    });
    std::vector<std::string> names;
    for (const auto& worker : IslandRoster::Current().workers) names.push_back(worker->gameObject()->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Player", "MinerRobot", "RefinerRobot", "FactoryRobot", "MarketRobot"}));
}

}  // namespace

// The island registry's answers about the island's machines: the last one the island unlocks,
// what leaving asks for, and the profit per minute.
#include <gtest/gtest.h>

#include "Home/CropOffice.h"
#include "Home/RefineMachine.h"
#include "MachineScene.h"
#include "Managers/BuildManager.h"
#include "Managers/HomeManager.h"
#include "Managers/TechManager.h"

namespace {

using engine::BigDecimal;
using machinetest::MachineSetup;
using G = GainsType;

// The island's fourteen machines in their registry order, all locked.
std::vector<MachineSetup> IslandMachines() {
    std::vector<MachineSetup> setups{{G::Gain2, 0, -1}, {G::Gain2, 1, -1}};
    for (G type : {G::Gain3, G::Gain4, G::Gain5})
        for (int index = 0; index < 4; ++index) setups.push_back({type, index, -1});
    return setups;
}

class IslandProfitTest : public machinetest::MachineScene {
protected:
    void BuildIsland(int circulate) {
        Build(IslandMachines(), [&] {
            office = engine::GameObject::Create("CropOffice")->AddComponent<CropOffice>();
            tech = engine::GameObject::Create("Tech")->AddComponent<TechManager>();
        });
        home->circulate = circulate;
    }
    BigDecimal OfficeTerm() const {
        return office->pence / BigDecimal(static_cast<double>(office->gatherTime)) * 60;
    }
    CropOffice* office = nullptr;
    TechManager* tech = nullptr;
};

struct LastCase {
    int circulate;
    int machineNumber;  // 1-based, in registry order
};

class IslandLastMachineTest : public IslandProfitTest, public ::testing::WithParamInterface<LastCase> {};

TEST_P(IslandLastMachineTest, TheChaptersLatestNewMachineIsTheLast) {
    BuildIsland(GetParam().circulate);
    EXPECT_EQ(build->GetLastMechine(), machines[GetParam().machineNumber - 1]);
}

// Chapter rows: 1 adds no machine, 2 adds 5, 2 and 6, 3 adds 7 and 8, 4 adds 9.
INSTANTIATE_TEST_SUITE_P(Chapters, IslandLastMachineTest,
                         ::testing::Values(LastCase{0, 14}, LastCase{1, 6}, LastCase{2, 8}, LastCase{3, 9}),
                         [](const auto& info) { return "Island" + std::to_string(info.param.circulate + 1); });

TEST_F(IslandProfitTest, LeavingTheFirstTwoIslandsAsksFixedSumsAndLaterOnesTheLastMachinesPrice) {
    BuildIsland(0);
    EXPECT_EQ(build->GetLeaveRequire(), BigDecimal::Parse("50000000"));
    home->circulate = 1;
    EXPECT_EQ(build->GetLeaveRequire(), BigDecimal::Parse("300000000000"));
    home->circulate = 2;
    EXPECT_EQ(build->GetLeaveRequire(), machines[7]->CalculateCost(0, 230));
    EXPECT_GT(build->GetLeaveRequire(), BigDecimal::Parse("300000000000"));
}

TEST_F(IslandProfitTest, WithNoMachineBuiltTheProfitIsTheMineOfficesAlone) {
    BuildIsland(0);
    for (RefineMachine* machine : machines) machine->stage = -1;
    ASSERT_GT(OfficeTerm(), BigDecimal(0));
    EXPECT_EQ(build->GetProgressProfit(), OfficeTerm());
}

TEST_F(IslandProfitTest, EveryBuiltMachineAddsItsBoostedPayPerMinuteAndTheTechRaisesTheSum) {
    BuildIsland(0);
    for (RefineMachine* machine : machines) machine->stage = -1;
    machines[0]->stage = 1;
    machines[2]->stage = 1;
    machines[3]->stage = 0;  // a site earns nothing
    home->bonusRate = 2;
    const auto perMinute = [](const RefineMachine* m) {
        return m->ProductPay() / BigDecimal(static_cast<double>(m->workInterval)) * 60;
    };
    const BigDecimal sum = OfficeTerm() + perMinute(machines[0]) + perMinute(machines[2]);
    EXPECT_EQ(build->GetProgressProfit(), sum);
    tech->values[0] = 0.5f;
    EXPECT_EQ(build->GetProgressProfit(), sum * BigDecimal(1.5));
}

}  // namespace

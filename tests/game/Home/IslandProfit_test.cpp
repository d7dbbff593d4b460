// The island registry's answers about the island's machines: the last one the island unlocks,
// what leaving asks for, the profit per minute, the fullest machine of a kind and the raw tokens
// the machines of a kind lack.
#include <gtest/gtest.h>

#include "Home/CropOffice.h"
#include "Home/RefineMachine.h"
#include "Managers/BuildManager.h"
#include "Managers/HomeManager.h"
#include "Managers/TechManager.h"
#include "support/MachineScene.h"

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
    friend void PrintTo(const LastCase& c, std::ostream* os) { *os << "island " << c.circulate + 1; }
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

// Gain3 machines in registry order: 2 and 3 built, 4 a site, 5 locked; each holds products and raw
// tokens, which only the built ones count.
class IslandMachineStockTest : public IslandProfitTest {
protected:
    void SetUp() override {
        BuildIsland(0);
        const int stages[] = {1, 1, 0, -1};
        for (int i = 0; i < 4; ++i) machines[2 + i]->stage = stages[i];
    }
    void Stock(int machine, int raw, int products) {
        machines[machine]->GenerateRaw(raw);
        machines[machine]->GenerateProduce(products);
    }
};

TEST_F(IslandMachineStockTest, TheBuiltMachineWithTheMostProductsWinsAndTheLaterOneOnTies) {
    Stock(2, 0, 5);
    Stock(3, 0, 3);
    Stock(4, 0, 9);  // a site
    Stock(5, 0, 9);  // locked
    EXPECT_EQ(build->GetMostProduceRefineMachine(G::Gain3), machines[2]);
    Stock(3, 0, 2);
    EXPECT_EQ(build->GetMostProduceRefineMachine(G::Gain3), machines[3]) << "a tie goes to the later machine";
    EXPECT_EQ(build->GetMostProduceRefineMachine(G::Gain4), nullptr) << "no Gain4 machine is built";
}

TEST_F(IslandMachineStockTest, EmptyBuiltMachinesStillAnswer) {
    EXPECT_EQ(build->GetMostProduceRefineMachine(G::Gain3), machines[3]);
    EXPECT_EQ(build->GetAllMachineGaps(G::Gain3), 2 * 12);
}

TEST_F(IslandMachineStockTest, GapsCountEachBuiltMachinesRawTokensShortOfTwelve) {
    Stock(2, 5, 0);
    Stock(3, 12, 0);
    Stock(4, 3, 0);
    EXPECT_EQ(build->GetAllMachineGaps(G::Gain3), 7 + 0);
    Stock(2, 10, 0);  // past twelve the gap turns negative
    EXPECT_EQ(build->GetAllMachineGaps(G::Gain3), -3);
    EXPECT_EQ(build->GetAllMachineGaps(G::Gain5), 0);
}

}  // namespace

/*
 * Runs refine machines in a small scene and checks their pay, costs, work cycle, production line,
 * unloading, build stages and save record. Each scene is built first, which fills machines in the
 * order of the setup list. Tests then put tokens on the stacks with GenerateRaw and
 * GenerateProduce and step the world: a cycle uses up raw tokens and stacks products, which the
 * avatar or the next machine of the same index takes away. Tests that set level or speedLv by hand
 * call InitProduction or UpdateCost before they read pay or costs or time a cycle. The
 * parameterised tests draw their rows from small case structs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Home/HomeTrigger.h"
#include "Managers/DropManager.h"
#include "Managers/EngineManager.h"
#include "Managers/PartnerManager.h"
#include "Managers/SaveManager.h"
#include "Managers/TechManager.h"
#include "UI/ProgressBar.h"
#include "UI/WareBubble.h"
#include "engine/anim/Animator.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/MachineScene.h"

namespace {

using engine::BigDecimal;
using engine::Vector3;
using machinetest::MachineScene;
using machinetest::MachineSetup;

class RefineMachineTest : public MachineScene {
protected:
    RefineMachine* Only(GainsType type, int index, int stage = BuildStage::Built) {
        Build({{type, index, stage}});
        return machines[0];
    }

    // The bar's count text, empty while it is hidden.
    static std::string BarCount(const RefineMachine* machine) {
        // The object's active flag is checked as well as the pointer, because a hidden text can
        // still hold the last number it showed.
        const engine::Text* count = machine->progressBar->txtCount.get();
        return count && count->gameObject()->activeSelf() ? count->text() : "";
    }
};

// ---- pay ----

struct PayCase {
    const char* name;
    GainsType type;
    int index;
    int level;
    // Kept as text and parsed into a BigDecimal, so the expected amount is exact however large it
    // is.
    const char* pence;
    friend void PrintTo(const PayCase& c, std::ostream* os) { *os << c.name; }
};

class RefineMachinePayTest : public RefineMachineTest, public ::testing::WithParamInterface<PayCase> {};

TEST_P(RefineMachinePayTest, PayPerProductFollowsRowLevelAndStars) {
    const PayCase& c = GetParam();
    RefineMachine* machine = Only(c.type, c.index);
    machine->level = c.level;
    // The machine was built with its own level, so the pay has to be worked out again for the
    // level just set.
    machine->InitProduction();
    EXPECT_EQ(machine->pence, BigDecimal::Parse(c.pence));
    // Without boosts a product pays exactly that.
    EXPECT_EQ(machine->ProductPay(), machine->pence);
}

// The level adds to the base of 12 and each star doubles the sum. The first machine gains 1.4 a
// level: 1.4 x 50 = 70, and with two stars (12 + 70) x 4 = 328. Machines further on multiply the
// sum by more factors, first 8 x 22 and then also 36 x 16, so 14 x 101376 = 1419264.
INSTANTIATE_TEST_SUITE_P(
    RefineMachine, RefineMachinePayTest,
    ::testing::Values(// (12 + 35) x 2: one star at level 25.
                      PayCase{"FirstGain2AtLevel25", GainsType::Gain2, 0, 25, "94"},
                      // (12 + 70) x 4: the second star.
                      PayCase{"FirstGain2AtLevel50", GainsType::Gain2, 0, 50, "328"},
                      // (12 + 0.5) x 8 x 22.
                      PayCase{"SecondGain3AtLevel1", GainsType::Gain3, 1, 1, "2200"},
                      // Row 4: (12 + 0.4 x 5) x 8 x 22 x 36 x 16.
                      PayCase{"SecondGain2AtLevel5", GainsType::Gain2, 1, 5, "1419264"}),
    [](const auto& info) { return info.param.name; });

struct BoostCase {
    const char* name;
    GainsType type;
    int index;
    int techValue;   // the tech bonus this machine reads
    int engineSlot;  // the engine slot whose profit bonus it takes
    friend void PrintTo(const BoostCase& c, std::ostream* os) { *os << c.name; }
};

class RefineMachineBoostTest : public RefineMachineTest, public ::testing::WithParamInterface<BoostCase> {};

TEST_P(RefineMachineBoostTest, ProductPayCarriesTheIncomeBoostAndItsTechAndEngineBonuses) {
    const BoostCase& c = GetParam();
    TechManager* tech = nullptr;
    EngineManager* engines = nullptr;
    Build({{c.type, c.index, 1}}, [&] {
        tech = engine::GameObject::Create("Tech")->AddComponent<TechManager>();
        engines = engine::GameObject::Create("Engines")->AddComponent<EngineManager>();
        engine::GameObject::Create("Partners")->AddComponent<PartnerManager>();
    });
    RefineMachine* machine = machines[0];
    home->bonusRate = 2;
    // Partners not owned pay at their level-0 rate, 1.
    EXPECT_EQ(machine->ProductPay(), machine->pence * 2);
    // The bonus multiplies the income rate instead of adding to it: 2 x (1 + 0.5) = 3, where a sum
    // would give 2.5. A half is exact in binary, so the amounts can be compared for equality.
    tech->values[c.techValue] = 0.5f;
    EXPECT_EQ(machine->ProductPay(), machine->pence * 3);
    tech->values[c.techValue] = 0;
    // The bonus moves to the neighbouring slot, with the modulo wrapping the last slot round to
    // the first. The pay has to drop back to twice the base, which shows that the machine does not
    // take its neighbour's bonus. That slot stays raised during the engine checks and must not
    // count there either.
    tech->values[(c.techValue + 1) % TechManager::kValues] = 0.5f;
    EXPECT_EQ(machine->ProductPay(), machine->pence * 2);
    engines->profitBonus[c.engineSlot] = 0.5f;
    EXPECT_EQ(machine->ProductPay(), machine->pence * 3);
    engines->profitBonus[c.engineSlot] = 0;
    engines->profitBonus[(c.engineSlot + 1) % engines->profitBonus.size()] = 0.5f;
    EXPECT_EQ(machine->ProductPay(), machine->pence * 2);
}

INSTANTIATE_TEST_SUITE_P(RefineMachine, RefineMachineBoostTest,
                         ::testing::Values(BoostCase{"SecondGain2", GainsType::Gain2, 1, 17, 4},
                                           BoostCase{"FirstGain3", GainsType::Gain3, 0, 18, 0},
                                           BoostCase{"LastGain4", GainsType::Gain4, 3, 25, 3},
                                           BoostCase{"FirstGain5", GainsType::Gain5, 0, 26, 0}),
                         [](const auto& info) { return info.param.name; });

TEST_F(RefineMachineTest, PayIsSummedInSinglePrecision) {
    // 13 + 0.1 x 1 rounds to 13.1000003815 in single precision (in double it would stay within
    // 1.5e-9 of 13.1); row 5 multiplies it by 8 x 22 x 36 x 16 x 19 = 1926144.
    RefineMachine* machine = Only(GainsType::Gain3, 3);
    const BigDecimal exact = BigDecimal::Parse("13.1") * 1926144;
    // The rounding error of 3.815e-7 times 1926144 is about 0.73, which is why the pay must lie
    // between 0.7 and 0.8 above the exact product. A sum in double would be off by less than 0.003
    // and miss this window.
    EXPECT_GT(machine->pence, exact + BigDecimal(0.7));
    EXPECT_LT(machine->pence, exact + BigDecimal(0.8));
}

TEST_F(RefineMachineTest, FirstGain5PaysAsTheLastGain4) {
    // The third machine is the control: it is a Gain5 too, but of index 1, and must pay
    // differently. The equal pay of the first two therefore belongs to that pair and not to the
    // whole kind.
    Build({{GainsType::Gain5, 0, 1}, {GainsType::Gain4, 3, 1}, {GainsType::Gain5, 1, 1}});
    for (int level : {1, 24, 25, 333, 1000}) {
        for (RefineMachine* machine : machines) {
            machine->level = level;
            machine->InitProduction();
        }
        EXPECT_EQ(machines[0]->pence, machines[1]->pence) << level;
        EXPECT_NE(machines[2]->pence, machines[1]->pence) << level;
    }
}

TEST_F(RefineMachineTest, StepPricesOfTheFirstMachine) {
    RefineMachine* machine = Only(GainsType::Gain2, 0);
    // The first argument of CalculateCost picks the upgrade, 0 for the level and 1 for the speed.
    // The second is the level the step starts from.
    const double level = static_cast<double>(machine->CalculateCost(0, 1));
    const double speed = static_cast<double>(machine->CalculateCost(1, 1));
    EXPECT_NEAR(level, 3.13, 0.01);
    EXPECT_NEAR(speed, 620, 1);
    // Up to the first star and up to the first speed cap.
    BigDecimal levels;
    for (int l = 1; l < 25; ++l) levels += machine->CalculateCost(0, l);
    // nextCosts[0] is the price of the whole way to the next star, not of one step. From level 1
    // that is 24 steps, the last one leading from level 24 to 25.
    EXPECT_EQ(machine->nextCosts[0], levels);
    machine->speedLv = 25;
    machine->UpdateCost();
    // At the speed cap there is nothing left to buy, and a zero cost stands for that.
    EXPECT_TRUE(machine->nextCosts[1].IsZero());
}

TEST_F(RefineMachineTest, ArrowShowsWhileTheWalletCoversAnUpgrade) {
    RefineMachine* machine = Only(GainsType::Gain2, 0);
    home->pence = machine->nextCosts[0] - BigDecimal(1);
    // A zero cost counts as no offer, not as a free upgrade. This takes the speed upgrade out of
    // the decision, so the level cost alone decides, and a wallet exactly equal to it is enough.
    machine->nextCosts[1] = BigDecimal();
    world.StepFrames(1);
    EXPECT_FALSE(machine->arrow->activeSelf());
    home->pence = machine->nextCosts[0];
    world.StepFrames(1);
    EXPECT_TRUE(machine->arrow->activeSelf());
}

// The arrow is decided again on the frame after any of the three amounts changes, whichever it is
// and however long they stood still before.
TEST_F(RefineMachineTest, ArrowFollowsEveryChangeOfTheWalletOrEitherCost) {
    RefineMachine* machine = Only(GainsType::Gain2, 0);
    const BigDecimal price = machine->nextCosts[0];
    // With 35 digits the amount is beyond what a double or a 64-bit integer holds exactly. A
    // comparison that lost the low digits would take the wallet that is one short for a sufficient
    // one.
    const BigDecimal wide = BigDecimal::Parse("12345678901234567890123456789012345");
    struct Step {
        const char* change;
        BigDecimal wallet, level, speed;
        bool shown;
    };
    const Step steps[] = {
        {"one short of the level cost", price - BigDecimal(1), price, BigDecimal(), false},
        {"the wallet reaches it", price, price, BigDecimal(), true},
        {"the level cost rises past it", price, price + BigDecimal(1), BigDecimal(), false},
        {"the speed cost comes within reach", price, price + BigDecimal(1), price, true},
        {"the speed cost is gone again", price, price + BigDecimal(1), BigDecimal(), false},
        {"a 35-digit wallet", wide, price + BigDecimal(1), BigDecimal(), true},
        {"an empty wallet", BigDecimal(), price + BigDecimal(1), BigDecimal(), false},
        {"a 35-digit wallet one short of a 35-digit cost", wide - BigDecimal(1), wide, BigDecimal(), false},
        {"and reaching it", wide, wide, BigDecimal(), true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.change);
        home->pence = step.wallet;
        // Both costs are written directly, without UpdateCost, so each row controls all three
        // amounts that the arrow depends on.
        machine->nextCosts = {step.level, step.speed};
        world.StepFrames(1);
        EXPECT_EQ(machine->arrow->activeSelf(), step.shown);
        // Twenty frames without a change: the arrow must hold its state, and the next row then
        // changes an amount after a standstill.
        world.StepFrames(20);
        EXPECT_EQ(machine->arrow->activeSelf(), step.shown);
    }
}

// ---- the cycle ----

TEST_F(RefineMachineTest, Gain4MakesThreeProductsPerRawTokenCountingDown) {
    Build({{GainsType::Gain3, 0, 1}, {GainsType::Gain4, 0, 1}});
    RefineMachine* before = machines[0];
    RefineMachine* machine = machines[1];
    machine->speedLv = 75;  // 8-s interval: 2-s cycles
    machine->InitProduction();
    before->GenerateProduce(1);
    std::vector<std::string> counts;
    // Three cycles of 2 s, each with a half-second lead, take about 7.5 s, so the 10 s watched
    // here cover all of them.
    for (int frame = 0; frame < 30 * 10; ++frame) {
        world.StepFrames(1);
        const std::string count = BarCount(machine);
        // A count is added only when it differs from the last one, so the list holds the sequence
        // of numbers shown and not one entry per frame. Hidden frames give an empty text and are
        // skipped.
        if (!count.empty() && (counts.empty() || counts.back() != count)) counts.push_back(count);
    }
    EXPECT_EQ(counts, (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_EQ(machine->producedCount, 3);
    EXPECT_EQ(machine->ProduceCount(), 3);
    EXPECT_EQ(before->ProduceCount(), 0);
    EXPECT_FALSE(machine->isWorking);
}

struct BatteryCase {
    const char* name;
    bool battery;
    float cycleSeconds;
    float animSpeed;
    friend void PrintTo(const BatteryCase& c, std::ostream* os) { *os << c.name; }
};

class RefineMachineBatteryTest : public RefineMachineTest, public ::testing::WithParamInterface<BatteryCase> {};

TEST_P(RefineMachineBatteryTest, CycleRunsAtBoostedSpeed) {
    const BatteryCase& c = GetParam();
    DropManager* drops = nullptr;
    Build({{GainsType::Gain2, 0, 1}}, [&] { drops = engine::GameObject::Create("Drops")->AddComponent<DropManager>(); });
    // A duration of 1000 s outlasts the test, so the boost cannot run out in the middle of the
    // cycle.
    drops->batteryDuration = c.battery ? 1000.f : 0.f;
    RefineMachine* machine = machines[0];
    machine->GenerateRaw(2);
    // The two steps put a window of 0.2 s on either side of the expected end. With the battery the
    // whole 20.5 s is halved to 10.25 s, so the half-second lead runs at double speed as well.
    world.Step(c.cycleSeconds - 0.2f);
    EXPECT_EQ(machine->producedCount, 0);
    EXPECT_FLOAT_EQ(machine->anim->speed, c.animSpeed);
    world.Step(0.4f);
    EXPECT_EQ(machine->producedCount, 1);
}

// The 20-s interval of speed level 1, plus the half second each cycle starts below zero.
INSTANTIATE_TEST_SUITE_P(RefineMachine, RefineMachineBatteryTest,
                         ::testing::Values(BatteryCase{"Off", false, 20.5f, 1.f},
                                           BatteryCase{"On", true, 10.25f, 2.f}),
                         [](const auto& info) { return info.param.name; });

struct TutorialCase {
    const char* name;
    GainsType type;
    int index;
    int quickProducts;  // products that take 3 s
    float fullCycle;
    friend void PrintTo(const TutorialCase& c, std::ostream* os) { *os << c.name; }
};

class RefineMachineTutorialTest : public RefineMachineTest, public ::testing::WithParamInterface<TutorialCase> {};

TEST_P(RefineMachineTutorialTest, FirstProductsOfTheFirstMachinesTakeThreeSeconds) {
    const TutorialCase& c = GetParam();
    SaveManager* save = nullptr;
    Build({{c.type, c.index, 1}}, [&] { save = engine::GameObject::Create("Save")->AddComponent<SaveManager>(); });
    ASSERT_TRUE(SaveManager::IsGuideRunning());
    RefineMachine* machine = machines[0];
    // Two tokens more than the quick products, so there is still stock for the first cycle of full
    // length.
    machine->GenerateRaw(c.quickProducts + 2);
    // A quick product takes 3 s plus the half-second lead. For the first Gain2 four of them end at
    // 14 s and the fifth is due at 14 + 20.5 = 34.5 s. The checks fall at 14.3, 33.8 and 34.8 s
    // and must count 4, 4 and 5.
    const float quick = 3.5f * static_cast<float>(c.quickProducts);
    world.Step(quick + 0.3f);
    EXPECT_EQ(machine->producedCount, c.quickProducts);
    world.Step(c.fullCycle - 1.f);
    EXPECT_EQ(machine->producedCount, c.quickProducts);
    world.Step(1.f);
    EXPECT_EQ(machine->producedCount, c.quickProducts + 1);
}

INSTANTIATE_TEST_SUITE_P(RefineMachine, RefineMachineTutorialTest,
                         ::testing::Values(TutorialCase{"FirstGain2", GainsType::Gain2, 0, 4, 20.5f},
                                           TutorialCase{"FirstGain3", GainsType::Gain3, 0, 2, 45.5f},
                                           TutorialCase{"SecondGain2", GainsType::Gain2, 1, 0, 20.5f}),
                         [](const auto& info) { return info.param.name; });

TEST_F(RefineMachineTest, FullOutputStackStopsWithTheFullMarkUntilAProductIsTaken) {
    RefineMachine* machine = Only(GainsType::Gain2, 0);
    // 27 tokens fill a stack. The machine must not begin a cycle then, so its three raw tokens
    // stay where they are.
    machine->GenerateProduce(27);
    machine->GenerateRaw(3);
    world.Step(1.f);
    EXPECT_FALSE(machine->isWorking);
    EXPECT_EQ(machine->RawCount(), 3);
    ProgressBar* bar = machine->progressBar.get();
    EXPECT_TRUE(bar->isShaking());
    EXPECT_TRUE(bar->redWafer->activeSelf());
    EXPECT_FLOAT_EQ(bar->healthSlider->fillAmount(), 1.f);

    Worker* avatar = MakeAvatar(Vector3(-20, 0, 10), 1);
    world.StepFrames(1);
    avatar->agent->Warp(machine->triggerOut()->transform()->position());
    EXPECT_TRUE(StepUntil([&] { return machine->isWorking; }, 1.f));
    world.StepFrames(1);
    // The avatar takes one of the 27 products, and the free place lets a cycle start, which uses
    // one raw token at once (3 to 2). The new product is not out yet, since a cycle lasts far
    // longer than this step.
    EXPECT_EQ(machine->ProduceCount(), 26);
    EXPECT_EQ(avatar->gainsList.size(), 1u);
    EXPECT_EQ(machine->RawCount(), 2);
    EXPECT_FALSE(bar->isShaking());
}

TEST_F(RefineMachineTest, EmptyInputShakesWithTheRawIcon) {
    RefineMachine* machine = Only(GainsType::Gain2, 0);
    world.Step(0.5f);
    ProgressBar* bar = machine->progressBar.get();
    // Shaking alone does not tell why the machine stands still. Empty input shows the raw icon, no
    // red wafer and an empty slider, while a full output shows the red wafer and a full slider.
    EXPECT_TRUE(bar->isShaking());
    EXPECT_FALSE(bar->redWafer->activeSelf());
    EXPECT_EQ(bar->icon->sprite(), bar->rawSprite);
    EXPECT_FLOAT_EQ(bar->healthSlider->fillAmount(), 0.f);
}

TEST_F(RefineMachineTest, IdleWarningStandsWhileABuiltHeadMachineWaitsForGoods) {
    RefineMachine* machine = Only(GainsType::Gain2, 0);
    world.StepFrames(1);
    EXPECT_TRUE(build->isMachineEmpty);
    // The machine starts on the goods in the same frame; the warning follows it there.
    machine->GenerateRaw(2);
    world.StepFrames(1);
    EXPECT_TRUE(machine->isWorking);
    EXPECT_FALSE(build->isMachineEmpty);
    // Idle again once the goods are used up.
    EXPECT_TRUE(StepUntil([&] { return build->isMachineEmpty; }, 60.f));
    // The two raw tokens last for two cycles of 20.5 s, so the warning returns after about 41 s,
    // well within the 60 s allowed.
    EXPECT_FALSE(machine->isWorking);
    EXPECT_EQ(machine->RawCount(), 0);
}

TEST_F(RefineMachineTest, IdleWarningIgnoresSitesAndWaitsOutTheTutorial) {
    Build({{GainsType::Gain2, 0, 0}, {GainsType::Gain2, 1, 1}},
          [] { engine::GameObject::Create("Save")->AddComponent<SaveManager>(); });
    ASSERT_TRUE(SaveManager::IsGuideRunning());
    world.Step(1.f);
    EXPECT_FALSE(build->isMachineEmpty);
    // The built machine has been idle and empty all along, so ending the tutorial is the one
    // change that lets the warning appear.
    SaveManager::Instance()->guide.isGuide = false;
    world.StepFrames(1);
    EXPECT_TRUE(build->isMachineEmpty);
    // The site beside it stays idle and empty but does not count.
    machines[1]->GenerateRaw(2);
    world.StepFrames(1);
    EXPECT_TRUE(machines[1]->isWorking);
    EXPECT_FALSE(build->isMachineEmpty);
}

// ---- the production line ----

class RefineMachineLineTest : public RefineMachineTest {
protected:
    // Two built machines of the same index form a line, in which the products of before are the
    // raw tokens of after. Both start with empty stacks, so a test decides where the first token
    // lies.
    void SetUp() override {
        Build({{GainsType::Gain3, 0, 1}, {GainsType::Gain4, 0, 1}});
        before = machines[0];
        after = machines[1];
    }
    RefineMachine* before = nullptr;
    RefineMachine* after = nullptr;
};

TEST_F(RefineMachineLineTest, IdleWarningIgnoresAMachineItsLineFeeds) {
    before->GenerateRaw(3);
    world.StepFrames(2);
    ASSERT_TRUE(before->isWorking);
    EXPECT_FALSE(after->isWorking);
    // The second machine is idle and empty, which would raise the warning for a machine at the
    // head of a line. Here the first one is still working and will supply it, so nothing is
    // reported.
    EXPECT_FALSE(build->isMachineEmpty);
}

TEST_F(RefineMachineLineTest, PulledProductIsBookedToTheNextMachineOnly) {
    before->GenerateProduce(2);
    // The next machine pulls from the back of the list. The pointer is kept so the same token can
    // be recognised in the other list and, at the end, back in the pool.
    Gains* top = before->produces().back().get();
    bool pulled = false;
    for (int frame = 0; frame < 10 && !after->isWorking; ++frame) {
        // The sum may fall below 2, because the second machine uses up the token when it starts,
        // but it must never exceed 2: that would mean a token held by both lists, and a save in
        // that frame would duplicate it.
        world.StepFrames(1);
        // Every token is held by one list at a time, whatever frame a save lands in.
        EXPECT_LE(before->ProduceCount() + after->RawCount(), 2) << frame;
        for (const auto& raw : after->raws()) {
            pulled = true;
            EXPECT_EQ(raw.get(), top);
            for (const auto& product : before->produces()) EXPECT_NE(product.get(), raw.get());
        }
    }
    EXPECT_TRUE(pulled);
    EXPECT_TRUE(after->isWorking);
    EXPECT_EQ(before->ProduceCount(), 1);
    // Of the two products one was pulled and already used up by the start of the cycle, so the
    // records together hold only the one that is left.
    EXPECT_EQ(before->SaveMeta().produceCount + after->SaveMeta().rawCount, 1);
    world.Step(1.f);
    EXPECT_FALSE(top->gameObject()->activeSelf());  // consumed back into the pool
}

TEST_F(RefineMachineLineTest, NothingIsPulledWhileTheOwnProductIsPlacedOrTheTopProductFlies) {
    before->GenerateProduce(1);
    after->currentLock = true;
    world.Step(0.5f);
    EXPECT_EQ(after->RawCount(), 0);
    EXPECT_EQ(before->ProduceCount(), 1);
    // The first block is lifted before the second is set, so each is tested on its own. The pull
    // that follows once both are gone shows that nothing else was holding the product back.
    after->currentLock = false;
    before->produces().back()->set_state(GainsState::Flying);
    world.Step(0.5f);
    EXPECT_EQ(after->RawCount(), 0);
    before->produces().back()->set_state(GainsState::Stored);
    EXPECT_TRUE(StepUntil([&] { return after->isWorking; }, 0.5f));
    EXPECT_EQ(before->ProduceCount(), 0);
}

TEST_F(RefineMachineLineTest, ProductsOfTheFirstMachineTravelDownTheLine) {
    // A real product lands on the first machine's stack and the next machine takes it from there.
    before->speedLv = 75;
    before->InitProduction();
    before->GenerateRaw(1);
    EXPECT_TRUE(StepUntil([&] { return after->isWorking; }, 12.f));
    EXPECT_EQ(before->producedCount, 1);
    EXPECT_EQ(before->ProduceCount(), 0);
    EXPECT_FALSE(before->currentLock);
}

struct LinkCase {
    const char* name;
    // The stage values are 1 for built, 0 for a site and -1 for locked. The fields next and prev
    // are positions in the machines list.
    std::vector<int> stages;  // of Gain3, Gain4 and Gain5 of index 1
    int askedOf;              // 0 Gain3, 1 Gain4, 2 Gain5
    int next;                 // the machine found, -1 none
    int prev;
    int nextCount;
    friend void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }
};

class RefineMachineLinkTest : public RefineMachineTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(RefineMachineLinkTest, LineNeighboursAreTheBuiltMachinesOfTheSameIndex) {
    const LinkCase& c = GetParam();
    // The last machine of the list is a built Gain4 of index 2. It belongs to another line and
    // must not turn up as a neighbour in any case.
    Build({{GainsType::Gain3, 1, c.stages[0]},
           {GainsType::Gain4, 1, c.stages[1]},
           {GainsType::Gain5, 1, c.stages[2]},
           {GainsType::Gain4, 2, 1}});
    const RefineMachine* asked = machines[c.askedOf];
    EXPECT_EQ(asked->GetNextRefiner(), c.next < 0 ? nullptr : machines[c.next]);
    EXPECT_EQ(asked->GetPrevRefiner(), c.prev < 0 ? nullptr : machines[c.prev]);
    EXPECT_EQ(asked->GetNextCount(), c.nextCount);
}

// The count of following machines stops at the first gap: with stages {1, 0, 1} Gain3 has no next
// machine and a count of 0, although Gain5 is built.
INSTANTIATE_TEST_SUITE_P(
    RefineMachine, RefineMachineLinkTest,
    ::testing::Values(LinkCase{"WholeLineFromGain3", {1, 1, 1}, 0, 1, -1, 2},
                      LinkCase{"WholeLineFromGain4", {1, 1, 1}, 1, 2, 0, 1},
                      LinkCase{"Gain5HasNoNext", {1, 1, 1}, 2, -1, 1, 0},
                      LinkCase{"SiteIsNoNeighbour", {1, 0, 1}, 0, -1, -1, 0},
                      LinkCase{"LockedPreviousIsNone", {-1, 1, 1}, 1, 2, -1, 1}),
    [](const auto& info) { return info.param.name; });

// ---- the avatar unloading ----

struct UnloadCase {
    const char* name;
    int stacked;        // raw tokens already on the stack
    int carried;        // raw tokens the avatar brings
    int carriedAtStart; // what the avatar still holds when the machine starts
    friend void PrintTo(const UnloadCase& c, std::ostream* os) { *os << c.name; }
};

class RefineMachineUnloadTest : public RefineMachineTest, public ::testing::WithParamInterface<UnloadCase> {};

TEST_P(RefineMachineUnloadTest, MachineWaitsWhileTheAvatarUnloadsUnlessTheStackIsFull) {
    const UnloadCase& c = GetParam();
    RefineMachine* machine = Only(GainsType::Gain2, 0);
    machine->GenerateRaw(c.stacked);
    // An idle machine with stock would start at once; keep it on a product flying to its stack.
    machine->preLock = true;
    Worker* avatar = MakeAvatar(Vector3(-20, 0, 10));
    world.StepFrames(1);
    Carry(avatar, GainsType::Gain1, c.carried);
    avatar->agent->Warp(machine->triggerIn()->transform()->position());
    world.StepFrames(2);
    ASSERT_EQ(machine->triggerIn()->workers.size(), 1u);
    // The lock is released only once the zone has registered the avatar. The machine then decides
    // whether to start with the avatar already unloading, which is the situation under test.
    machine->preLock = false;
    ASSERT_TRUE(StepUntil([&] { return machine->isWorking; }, 3.f));
    EXPECT_EQ(avatar->GetGainsCount(GainsType::Gain1), c.carriedAtStart);
}

// With an empty stack the machine waits until all three tokens are down, so the avatar holds 0.
// With 26 stacked the first token makes 27, the stack is full, and the machine starts while the
// avatar still holds 2.
INSTANTIATE_TEST_SUITE_P(RefineMachine, RefineMachineUnloadTest,
                         ::testing::Values(UnloadCase{"StartsOnceTheBagIsEmpty", 0, 3, 0},
                                           UnloadCase{"StartsWhenTheStackFills", 26, 3, 2}),
                         [](const auto& info) { return info.param.name; });

// ---- build stages ----

struct StageCase {
    const char* name;
    int stage;
    bool body;
    bool zones;
    bool scaffold;
    bool payZone;
    bool turfs;
    friend void PrintTo(const StageCase& c, std::ostream* os) { *os << c.name; }
};

class RefineMachineStageTest : public RefineMachineTest, public ::testing::WithParamInterface<StageCase> {};

TEST_P(RefineMachineStageTest, ShowsThePartsOfItsStage) {
    const StageCase& c = GetParam();
    RefineMachine* machine = Only(GainsType::Gain3, 2, c.stage);
    // The start of a machine can change the stage it was built with, so the stage is set again
    // before UpdateState applies it to the parts.
    machine->stage = c.stage;
    machine->UpdateState();
    const Builder* site = machine->gameObject()->GetComponent<Builder>();
    EXPECT_EQ(machine->body->gameObject()->activeSelf(), c.body);
    EXPECT_EQ(machine->floor->gameObject()->activeSelf(), c.body);
    EXPECT_EQ(machine->triggerIn()->gameObject()->activeSelf(), c.zones);
    EXPECT_EQ(machine->triggerOut()->gameObject()->activeSelf(), c.zones);
    EXPECT_EQ(machine->uiSets[0]->activeSelf(), c.body);
    EXPECT_EQ(machine->construction->gameObject()->activeSelf(), c.scaffold);
    EXPECT_EQ(machine->uiSets[3]->activeSelf(), c.scaffold);
    EXPECT_EQ(site->trigger->gameObject()->activeSelf(), c.payZone);
    EXPECT_EQ(site->uiBuilder->gameObject()->activeSelf(), c.payZone);
    for (const auto& turf : site->turfs) EXPECT_EQ(turf->activeSelf(), c.turfs);
    // On the first island the upgrade pad waits for its task.
    EXPECT_FALSE(machine->triggerUpgrade->gameObject()->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(RefineMachine, RefineMachineStageTest,
                         ::testing::Values(StageCase{"Locked", -1, false, false, false, false, true},
                                           StageCase{"BuildSite", 0, false, false, false, true, false},
                                           StageCase{"Built", 1, true, true, false, false, false},
                                           StageCase{"UnderConstruction", -2, false, false, true, false, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(RefineMachineTest, StartOpensTheFirstMachinesAndResumesDeliveredBlueprints) {
    // The last values are the stages before the start. The first Gain2 opens at once although it
    // is locked, and a stage of -3 turns into a site waiting for payment.
    Build({{GainsType::Gain2, 0, -1}, {GainsType::Gain3, 0, -1}, {GainsType::Gain3, 1, -3}});
    EXPECT_EQ(machines[0]->stage, BuildStage::Built);
    EXPECT_EQ(machines[1]->stage, BuildStage::Locked);  // a site only after the first island
    EXPECT_EQ(machines[2]->stage, BuildStage::BuildSite);
}

TEST_F(RefineMachineTest, BuildRaisesTheBodyAndGrantsStarExperienceOnce) {
    RefineMachine* machine = Only(GainsType::Gain3, 1, BuildStage::BuildSite);
    const int exp = home->exp;
    machine->DoBuild(true);
    EXPECT_EQ(machine->stage, BuildStage::Built);
    // The new body starts flat and grows to full height within 0.7 s, and the animator stays off
    // until then.
    EXPECT_FLOAT_EQ(machine->body->localScale().y, 0.f);
    EXPECT_FALSE(machine->anim->enabled());
    world.Step(0.7f);
    EXPECT_FLOAT_EQ(machine->body->localScale().y, 1.f);
    EXPECT_TRUE(machine->anim->enabled());
    EXPECT_EQ(machine->uiSets[0]->transform()->localScale(), machine->uiScales[0]);
    EXPECT_EQ(home->exp, exp + 3);
    world.Step(1.f);
    // Another second passes to show that the 3 points are granted once and not again after the
    // body has risen.
    EXPECT_EQ(home->exp, exp + 3);
}

TEST_F(RefineMachineTest, StepUpSwapsTheShapeAndKeepsItWorking) {
    RefineMachine* machine = Only(GainsType::Gain2, 0);
    machine->GenerateRaw(2);
    world.Step(1.f);
    ASSERT_TRUE(machine->anim->GetBool("IsWorking"));
    // Kept because UpBuild points body at another shape. The old one is only switched off, so it
    // can still be asked for its state.
    engine::Transform* oldBody = machine->body.get();
    machine->step = 1;
    machine->UpBuild();
    world.Step(1.f);
    EXPECT_NE(machine->body.get(), oldBody);
    EXPECT_FALSE(oldBody->gameObject()->activeSelf());
    EXPECT_TRUE(machine->body->gameObject()->activeSelf());
    // The working state has to be carried over the swap, otherwise a machine in the middle of a
    // cycle would look idle.
    EXPECT_TRUE(machine->anim->GetBool("IsWorking"));
    EXPECT_EQ(machine->rawHold->localScale(), Vector3::one());
}

// ---- the save ----

TEST_F(RefineMachineTest, RestoredFullInputShowsFull) {
    RefineMachine* machine = Only(GainsType::Gain2, 1);
    // No frame is stepped after this call, so the bubble must already be up to date when
    // GenerateRaw returns, as it is when a save is restored.
    machine->GenerateRaw(27);
    const WareBubble* bubble = machine->wareBubbles[0].get();
    EXPECT_TRUE(bubble->isFull);
    EXPECT_EQ(bubble->txt->text(), engine::Localization::Instance().Get("Full"));
    EXPECT_TRUE(machine->IsRawFull());
}

TEST_F(RefineMachineTest, SavedRecordRestoresTheMachine) {
    // Both machines are of the same kind and index, and the second is locked, so what it shows
    // after loading comes from the record.
    Build({{GainsType::Gain3, 2, 1}, {GainsType::Gain3, 2, -1}});
    RefineMachine* saved = machines[0];
    saved->level = 40;
    saved->speedLv = 12;
    saved->step = 1;
    saved->GenerateRaw(5);
    saved->GenerateProduce(7);
    saved->workDuration = 3.5f;
    const MachineMeta meta = saved->SaveMeta();
    EXPECT_EQ(meta.rawCount, 5);
    EXPECT_EQ(meta.produceCount, 7);
    EXPECT_TRUE(meta.penceCollect.empty());

    RefineMachine* restored = machines[1];
    restored->LoadMeta(meta);
    // The restored machine is saved again and the two records are compared as a whole, so a value
    // lost while loading shows up as a difference.
    EXPECT_EQ(restored->SaveMeta(), meta);
    // Only the last restored product is the batch's last.
    int lasts = 0;
    for (const auto& product : restored->produces()) lasts += product->isLastProduce ? 1 : 0;
    EXPECT_EQ(lasts, 1);
    EXPECT_TRUE(restored->produces().back()->isLastProduce);
}

}  // namespace

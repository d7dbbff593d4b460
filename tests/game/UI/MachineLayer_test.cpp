// The machine screen on the home island, opened by walking onto a machine's upgrade pad: what a
// click buys (several steps at once, up to the star bound or the cap), what the machine then pays
// and how fast it cycles, the free step-up behind the partner's level, the task it counts, and
// the next machine's site that opens when the screen closes.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Data/CfgTask.h"
#include "Home/IslandRoster.h"
#include "Home/LayerTrigger.h"
#include "Home/MachineRules.h"
#include "Home/RefineMachine.h"
#include "Home/Slime.h"
#include "Managers/HomeManager.h"
#include "Managers/LayerHomeManager.h"
#include "Managers/SaveKeys.h"
#include "Managers/Storage.h"
#include "Managers/TaskManager.h"
#include "Scenes/SceneNames.h"
#include "Tools/Number.h"
#include "UI/MachineLayer.h"
#include "engine/core/GameObject.h"
#include "game/Scenes/GameSceneTest.h"
#include "game/Scenes/JoystickPilot.h"
#include "support/UiDriver.h"

namespace {

using engine::BigDecimal;

constexpr int kMachines = 14;
constexpr int kUpgradeTaskId = 2;  // the chain's "level the first machine to 5"
const std::string kPanel = "HomeScreens/MachineLayer/Mask/Panel/";

// The machine of a number on the island, its level, speed level and step, and the save around it.
struct Island {
    int machine = 1;
    int level = 1;
    int speed = 1;
    int step = 0;
    BigDecimal wallet;
    int circulate = 0;
    int partnerLevel = 0;
    std::vector<int> locked{};  // machines still locked
};

BigDecimal Sum(int machine, int type, int from, int to) {
    BigDecimal sum;
    for (int l = from; l < to; ++l)
        sum += type == 0 ? MachineRules::LevelCost<BigDecimal>(machine, l) : MachineRules::SpeedCost<BigDecimal>(machine, l);
    return sum;
}

class MachineLayerTest : public gametest::GameSceneTest {
protected:
    void Start(const Island& setup) {
        engine::SaveStore& store = GameSaveStore();
        SaveKeys::guide.Save(store, GuideMeta{false, GuideMeta::kOver});
        SaveKeys::task.Save(store, TaskmentMeta{std::vector<TaskMeta>{{kUpgradeTaskId, "5", "1"}}, kUpgradeTaskId});
        SaveKeys::slimeField.Save(store, SlimeFieldMeta{std::vector<SlimeMeta>(IslandRoster::kSlimes,
                                                                              SlimeMeta{Slime::kAlive, 0, Slime::kFullHp})});
        std::vector<MachineMeta> machines(kMachines, MachineMeta{1, 0, 0, 1, 1, 0, 0, ""});
        for (int m : setup.locked) machines[m - 1].stage = -1;
        machines[setup.machine - 1] = MachineMeta{1, 0, 0, setup.level, setup.speed, setup.step, 0, ""};
        SaveKeys::machine.Save(store, SaveArray<MachineMeta>(machines));
        std::vector<PartnerMeta> partners(38);
        for (int i = 0; i < 38; ++i) partners[i] = PartnerMeta{i + 1, 0, setup.partnerLevel, 0, 0};
        SaveKeys::partner.Save(store, SaveArray<PartnerMeta>(partners));
        SaveKeys::pence.Save(store, setup.wallet);
        SaveKeys::circulate.Save(store, setup.circulate);
        Open(SceneNames::home);
        home = HomeManager::Instance();
        pilot.emplace(world, *home->player.get());
        ASSERT_GT(StepUntil([&] { return !home->moveLock; }, 30 * 4), 0) << "the walk in through the gate";
        for (const auto& refiner : IslandRoster::Current().refineMachines) {
            auto* mc = dynamic_cast<RefineMachine*>(refiner.get());
            if (mc && mc->MachineId() == setup.machine) machine = mc;
        }
        ASSERT_NE(machine, nullptr);
        ASSERT_TRUE(WalkOntoPad());
    }

    LayerHomeManager& router() { return *LayerHomeManager::Instance(); }

    // Walks with the stick to the machine's pad until its screen shows; a pad crossed on the way
    // opens its own screen, which is closed again.
    bool WalkOntoPad() {
        const LayerTrigger* pad = machine->GetComponentInChildren<LayerTrigger>();
        if (!pad) return false;
        const engine::Vector3 goal = pad->transform()->position();
        const auto shown = [&] { return router().layerCount > 0; };
        for (int crossed = 0; crossed < kMachines; ++crossed) {
            if (pilot->Chase([goal] { return std::optional(goal); }, shown, 30 * 30) < 0) return false;
            world.Step(0.8f);
            if (router().machineLayer->machine.get() == machine) return true;
            if (!ui.Press(kPanel + "btnClose")) return false;
            world.Step(0.8f);
        }
        return false;
    }

    static bool Shows(const std::string& path) {
        const engine::GameObject* o = test::UiDriver::Find(path);
        return o && o->activeInHierarchy();
    }
    bool Click(const std::string& button) {
        const bool pressed = ui.Press(kPanel + button);
        world.Step(0.6f);
        return pressed;
    }
    void Close() {
        ASSERT_TRUE(ui.Press(kPanel + "btnClose"));
        world.Step(0.8f);
    }

    HomeManager* home = nullptr;
    RefineMachine* machine = nullptr;
    std::optional<gametest::JoystickPilot> pilot;
    test::UiDriver ui{world.engine(), [this](int frames) { world.StepFrames(frames); }};
};

// ---- a click buys what the wallet pays for, up to the star bound, the cap or the step's span ----

struct PurchaseCase {
    const char* name;
    Island setup;
    int button;      // 0 level, 1 speed
    int bought;      // steps the click buys (the button shows "+max(1, bought)")
    BigDecimal price;  // what the button shows and the click costs

    friend void PrintTo(const PurchaseCase& c, std::ostream* os) { *os << c.name; }
};

class MachinePurchaseTest : public MachineLayerTest, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(MachinePurchaseTest, AClickBuysTheStepsTheWalletPaysForAndTheMachinePaysAndCyclesByThem) {
    const PurchaseCase& c = GetParam();
    Start(c.setup);
    const std::string button = c.button == 0 ? "btnLevel" : "btnSpeed";
    const BigDecimal before = home->pence;
    const int level = machine->level;
    const int speed = machine->speedLv;
    EXPECT_EQ(test::UiDriver::TextOf(kPanel + button + "/oldBtn/txtDelta"), "+" + std::to_string(std::max(1, c.bought)));
    EXPECT_EQ(test::UiDriver::TextOf(kPanel + button + "/oldBtn/cost"), Number::Numdispose(c.price));

    ASSERT_TRUE(Click(button));
    const int levelAfter = level + (c.button == 0 ? c.bought : 0);
    const int speedAfter = speed + (c.button == 1 ? c.bought : 0);
    EXPECT_EQ(machine->level, levelAfter);
    EXPECT_EQ(machine->speedLv, speedAfter);
    EXPECT_EQ(home->pence, c.bought > 0 ? before - c.price : before) << "a click no step fits costs nothing";
    // Pay and cycle follow the levels bought.
    EXPECT_EQ(machine->pence, MachineRules::Pay<BigDecimal>(c.setup.machine, levelAfter));
    EXPECT_FLOAT_EQ(machine->workInterval, MachineRules::WorkInterval(c.setup.machine, speedAfter));
    EXPECT_EQ(test::UiDriver::TextOf(kPanel + (c.button == 0 ? "Level" : "Speed") + "/txtLevel"),
              "Lv." + std::to_string(c.button == 0 ? levelAfter : speedAfter));
}

const BigDecimal kRich = BigDecimal::Pow(10, 60);

INSTANTIATE_TEST_SUITE_P(
    MachineLayer, MachinePurchaseTest,
    ::testing::Values(
        // Exactly three level steps' pence: +3 and their sum.
        PurchaseCase{"ThreeLevelsExactly", {1, 1, 1, 0, Sum(1, 0, 1, 4)}, 0, 3, Sum(1, 0, 1, 4)},
        // A wallet a penny short of one step: +1 at the price of one step, and the click does nothing.
        PurchaseCase{"NoStepFits", {1, 1, 1, 0, Sum(1, 0, 1, 2) - BigDecimal(1)}, 0, 0, Sum(1, 0, 1, 2)},
        // However rich, a click stops at the next star bound...
        PurchaseCase{"UpToTheStarBound", {1, 20, 1, 0, kRich}, 0, 5, Sum(1, 0, 20, 25)},
        PurchaseCase{"FromABoundToTheNext", {3, 25, 1, 0, kRich}, 0, 25, Sum(3, 0, 25, 50)},
        // ... and at the level cap, which on the eighth island lies between two bounds (550).
        PurchaseCase{"UpToTheLevelCap", {1, 540, 1, 0, kRich, 7}, 0, 10, Sum(1, 0, 540, 550)},
        // Speed goes up to the span of the step: 25, then 50, then the kind's cap.
        PurchaseCase{"SpeedToTheFirstSpan", {1, 1, 1, 0, kRich}, 1, 24, Sum(1, 1, 1, 25)},
        PurchaseCase{"SpeedToTheSecondSpan", {1, 1, 30, 1, kRich}, 1, 20, Sum(1, 1, 30, 50)},
        PurchaseCase{"SpeedToTheGain2Cap", {1, 1, 60, 2, kRich}, 1, 16, Sum(1, 1, 60, 76)},
        PurchaseCase{"SpeedToTheGain3Cap", {3, 1, 60, 2, kRich}, 1, 13, Sum(3, 1, 60, 73)},
        PurchaseCase{"SpeedOnTheSlowCurve", {11, 1, 1, 0, Sum(11, 1, 1, 3)}, 1, 2, Sum(11, 1, 1, 3)}),
    [](const ::testing::TestParamInfo<PurchaseCase>& info) { return std::string(info.param.name); });

TEST_F(MachineLayerTest, AtTheLevelCapTheLevelFaceIsGone) {
    Start({1, 200, 1, 0, kRich});
    EXPECT_FALSE(Shows(kPanel + "btnLevel/oldBtn"));
    Click("btnLevel");
    EXPECT_EQ(machine->level, 200);
    EXPECT_EQ(home->pence, kRich);
}

TEST_F(MachineLayerTest, AtTheKindsSpeedCapTheSpeedFaceIsGone) {
    Start({1, 1, 76, 2, kRich});
    EXPECT_FALSE(Shows(kPanel + "btnSpeed/oldBtn"));
    EXPECT_FALSE(Shows(kPanel + "btnSpeed/btnAdvance"));
    Click("btnSpeed");
    EXPECT_EQ(machine->speedLv, 76);
}

// ---- the step-up ----

TEST_F(MachineLayerTest, AtTheEndOfASpanTheSpeedButtonStepsUpOnceThePartnerIsLevelled) {
    Start({1, 1, 25, 0, kRich, 0, 0});
    ASSERT_TRUE(Shows(kPanel + "btnSpeed/btnAdvance"));
    EXPECT_EQ(test::UiDriver::TextOf(kPanel + "txtTip"), "Needs partner level 1");
    Click("btnSpeed");
    EXPECT_EQ(machine->step, 0) << "the partner is below the level the step-up needs";
    EXPECT_EQ(machine->speedLv, 25);
}

TEST_F(MachineLayerTest, TheStepUpIsFreeLiftsTheSpeedCapAndKeepsPayAndCycle) {
    Start({1, 1, 25, 0, kRich, 0, 1});
    const BigDecimal wallet = home->pence;
    const BigDecimal pay = machine->pence;
    const float interval = machine->workInterval;
    ASSERT_TRUE(Shows(kPanel + "btnSpeed/btnAdvance"));
    EXPECT_FALSE(Shows(kPanel + "txtTip"));
    ASSERT_TRUE(Click("btnSpeed"));
    EXPECT_EQ(machine->step, 1);
    EXPECT_EQ(machine->speedLv, 25);
    EXPECT_EQ(home->pence, wallet);
    EXPECT_EQ(machine->pence, pay);
    EXPECT_FLOAT_EQ(machine->workInterval, interval);
    EXPECT_FALSE(Shows(kPanel + "btnSpeed/btnAdvance"));
    EXPECT_EQ(test::UiDriver::TextOf(kPanel + "btnSpeed/oldBtn/txtDelta"), "+25");
    ASSERT_TRUE(Click("btnSpeed"));
    EXPECT_EQ(machine->speedLv, 50);
}

// ---- the task chain ----

TEST_F(MachineLayerTest, LevellingTheFirstMachineToFiveCompletesTheChainsUpgradeTask) {
    Start({1, 1, 1, 0, Sum(1, 0, 1, 5)});
    const auto upgrade = [] { return TaskManager::Instance()->tasks.front(); };
    ASSERT_EQ(upgrade().taskId, kUpgradeTaskId);
    ASSERT_TRUE(Click("btnLevel"));
    EXPECT_EQ(machine->level, 5);
    EXPECT_EQ(BigDecimal::Parse(upgrade().current), BigDecimal(5));
}

// ---- the next machine's site ----

struct SiteCase {
    const char* name;
    int machine;
    int level;
    int successor;
    bool opens;

    friend void PrintTo(const SiteCase& c, std::ostream* os) { *os << c.name; }
};

class MachineSiteTest : public MachineLayerTest, public ::testing::WithParamInterface<SiteCase> {};

TEST_P(MachineSiteTest, ClosingTheScreenOpensTheNextMachinesSiteFromLevel25WhenTheIslandHasIt) {
    const SiteCase& c = GetParam();
    Start({c.machine, c.level, 1, 0, BigDecimal(), 0, 0, {c.successor}});
    RefineMachine* next = nullptr;
    for (const auto& refiner : IslandRoster::Current().refineMachines) {
        auto* mc = dynamic_cast<RefineMachine*>(refiner.get());
        if (mc && mc->MachineId() == c.successor) next = mc;
    }
    ASSERT_NE(next, nullptr);
    ASSERT_EQ(next->stage, BuildStage::Locked);
    Close();
    world.Step(4);
    EXPECT_EQ(next->stage, c.opens ? BuildStage::BuildSite : BuildStage::Locked);
}

INSTANTIATE_TEST_SUITE_P(
    MachineLayer, MachineSiteTest,
    ::testing::Values(SiteCase{"FirstBlenderAt25OpensTheSecond", 3, 25, 4, true},
                      SiteCase{"FirstBlenderAt24OpensNothing", 3, 24, 4, false},
                      // The first island has no third blender.
                      SiteCase{"SecondBlenderOnAnIslandWithoutTheThird", 4, 30, 5, false}),
    [](const ::testing::TestParamInfo<SiteCase>& info) { return std::string(info.param.name); });

}  // namespace

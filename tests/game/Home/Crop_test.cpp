/*
 * Opens whole islands from stored progress and checks the crop fields, their rocks and the snails
 * that broken rocks bring. OpenIsland writes the progress, loads the island and sorts its fields
 * by index, after which the tests gather rocks through DoGather with a worker. One gather touches
 * much shared state: the wallet, the task list, the worker's bag and the DropManager. The tests
 * therefore note or reset the parts they compare before the rock breaks. Regrowth and the tokens'
 * way to the worker need simulated time, while pay and counting are checked at once.
 */
#include "Home/Crop.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Data/CfgTask.h"
#include "Home/Builder.h"
#include "Home/CropField.h"
#include "Home/CropOffice.h"
#include "Home/IslandRoster.h"
#include "Home/RobotController.h"
#include "Home/Worker.h"
#include "Managers/DropManager.h"
#include "Managers/FabManager.h"
#include "Managers/HomeManager.h"
#include "Managers/SaveKeys.h"
#include "Managers/Storage.h"
#include "Managers/TaskManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneObjects.h"
#include "support/HomeIslandWorld.h"
#include "support/CaseNames.h"

namespace {

using engine::BigDecimal;

class CropFieldTest : public ::testing::Test {
protected:
    // The island `circulate` islands on, the player just arrived from the last one or not.
    void OpenIsland(int circulate, bool arrived) {
        // The stored values go in before the island opens, because the opening takes its progress
        // from them. A change made afterwards would come too late.
        SaveKeys::circulate.Save(GameSaveStore(), circulate);
        SaveKeys::pence.Save(GameSaveStore(), BigDecimal(0));  // the wallet, which holds the counter
        SaveKeys::guide.Save(GameSaveStore(), GuideMeta{false, GuideMeta::kOver});
        hometest::OpenIsland(world, [arrived] { engine::FindObjectOfType<FabManager>(true)->isUp = arrived; });
        // Placed by each field's own index, so the order in which the search returns them does not
        // matter. The search includes inactive fields.
        for (CropField* field : engine::FindObjectsOfType<CropField>(true)) fields[field->index] = field;
        ASSERT_TRUE(fields[0] && fields[1] && fields[2]);
    }
    static bool Shows(const engine::GameObject* object) { return object && object->activeInHierarchy(); }
    // Flattened turfs lie at height 0.
    static bool TurfsShow(const CropField& field) {
        // One standing turf is enough to count as showing. A turf that is still active but
        // flattened to height 0 does not.
        const Builder* site = field.GetComponent<Builder>();
        for (const auto& turf : site->turfs)
            if (Shows(turf.get()) && turf->transform()->localScale().y > 0) return true;
        return false;
    }
    // Stricter than the turf check: every rock must be visible, and a field without rocks counts
    // as not showing them.
    static bool RocksShow(const CropField& field) {
        for (const auto& crop : field.crops)
            if (!Shows(crop->gameObject())) return false;
        return !field.crops.empty();
    }

    test::World world;
    std::array<CropField*, 3> fields{};
};

struct IslandCase {
    const char* name;
    int circulate;
    // Whether the player has just arrived. It decides if visible rocks can be gathered, not if
    // they are there.
    bool arrived;
    int firstStage;      // field 0's stage
    int rockState;       // its rocks' state
    bool secondFlat;     // field 1's turfs flattened
    bool thirdFlat;
    friend void PrintTo(const IslandCase& c, std::ostream* os) { *os << c.name; }
};

class CropFieldIslandTest : public CropFieldTest, public ::testing::WithParamInterface<IslandCase> {};

TEST_P(CropFieldIslandTest, TheFieldsFollowTheIslandsProgress) {
    const IslandCase& c = GetParam();
    OpenIsland(c.circulate, c.arrived);
    world.Step(2.f);  // a flattening runs its short scene
    EXPECT_EQ(fields[0]->stage, c.firstStage);
    // A stage above 0 means all rocks are visible. Their state is checked separately, as rocks can
    // be visible and still inert.
    EXPECT_EQ(RocksShow(*fields[0]), c.firstStage > 0);
    for (const auto& crop : fields[0]->crops) EXPECT_EQ(crop->state, c.rockState);
    EXPECT_EQ(!TurfsShow(*fields[1]), c.secondFlat);
    EXPECT_EQ(!TurfsShow(*fields[2]), c.thirdFlat);
    // Fields 1 and 2 only flatten: no sign, no pay zone, no rocks, still locked.
    for (int i = 1; i < 3; ++i) {
        // Adds the field's index to failure messages, which would otherwise look the same for both
        // passes.
        SCOPED_TRACE(i);
        const CropField& field = *fields[static_cast<std::size_t>(i)];
        EXPECT_EQ(field.stage, -1);
        EXPECT_FALSE(RocksShow(field));
        EXPECT_FALSE(Shows(field.GetComponent<Builder>()->trigger->gameObject()));
        for (const auto& crop : field.crops) EXPECT_EQ(crop->state, Crop::kInert);
    }
}

// The two rows for circulate 1 differ only in the arrival: field 0 is at stage 1 in both, but its
// rocks are inert on the way and grown on arrival. Field 1 is flat in the row for circulate 2, and
// field 2 only in the row for 5.
INSTANTIATE_TEST_SUITE_P(Islands, CropFieldIslandTest,
                         ::testing::Values(IslandCase{"FirstIsland", 0, false, -1, Crop::kInert, false, false},
                                           IslandCase{"SecondOnTheWay", 1, false, 1, Crop::kInert, false, false},
                                           IslandCase{"SecondArrived", 1, true, 1, Crop::kGrown, false, false},
                                           IslandCase{"ThirdArrived", 2, true, 1, Crop::kGrown, true, false},
                                           IslandCase{"SixthOnTheWay", 5, false, 1, Crop::kInert, true, true}),
                         [](const ::testing::TestParamInfo<IslandCase>& info) { return std::string(info.param.name); });

// Breaking a rock, whoever gathers it: the avatar or a robot.
struct Gatherer {
    WorkerType type;
    const char* name;

    friend void PrintTo(const Gatherer& g, std::ostream* os) { *os << g.name; }
};

class CropGatherTest : public CropFieldTest, public ::testing::WithParamInterface<Gatherer> {};

TEST_P(CropGatherTest, ABrokenRockPaysCountsHandsOverTwoTokensAndGrowsBackInEightMinutes) {
    // Second island with the player arrived, the state in which field 0's rocks are grown and can
    // be gathered.
    OpenIsland(1, true);
    Worker* worker = IslandRoster::Current().GetWorker(GetParam().type);
    ASSERT_NE(worker, nullptr);
    if (auto* robot = dynamic_cast<RobotController*>(worker)) {
        robot->level = 10;  // a bag with room for both tokens
        robot->InitProduction();
    }
    TaskManager* tasks = TaskManager::Instance();
    // Leaves the new task as the only one, so that front() below is the task that counts broken
    // rocks.
    tasks->tasks.clear();
    tasks->InitTask(CfgTask::Instance().GetIdByType(3));
    HomeManager* home = HomeManager::Instance();
    const BigDecimal before = home->pence;
    // The bag may already hold something, so the later checks count from this size and not from
    // zero.
    const std::size_t bag = worker->gainsList.size();
    Crop* rock = fields[0]->crops.front().get();

    // The first blow takes 100 hp to 40 and returns false. The second exceeds what is left, breaks
    // the rock and returns true, so the result tells the caller about the break, not the hit.
    EXPECT_FALSE(rock->DoGather(60, worker));
    EXPECT_FLOAT_EQ(rock->hp, 40);
    EXPECT_TRUE(rock->DoGather(60, worker));
    EXPECT_EQ(rock->state, Crop::kBroken);
    EXPECT_FALSE(rock->stone->gameObject()->activeSelf());
    // Paid at the moment of the break, with no time stepped: the office's pence times the home's
    // bonus rate.
    EXPECT_EQ(home->pence - before, IslandRoster::Current().cropOffice->pence * BigDecimal(home->bonusRate));
    EXPECT_EQ(tasks->tasks.front().current, "1");
    world.Step(2.f);
    EXPECT_EQ(worker->gainsList.size(), bag + Crop::kTokens);
    EXPECT_EQ(worker->GetGainsCount(GainsType::Gain1), static_cast<int>(bag) + Crop::kTokens);

    // Two seconds have already passed since the break. With 480 seconds to grow, this stops at
    // 479, still broken, and the next step reaches 481.
    world.Step(Crop::kGrowSeconds - 3.f);
    EXPECT_EQ(rock->state, Crop::kBroken);
    world.Step(2.f);
    EXPECT_EQ(rock->state, Crop::kGrown);
    EXPECT_FLOAT_EQ(rock->hp, Crop::kFullHp);
    EXPECT_TRUE(rock->stone->gameObject()->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Gatherers, CropGatherTest,
                         ::testing::Values(Gatherer{WorkerType::Player, "Avatar"}, Gatherer{WorkerType::Miner, "Miner"}),
                         test::PrintedName());

// The snail comes timed from the snail's own last drop, whatever the battery did.
TEST_F(CropFieldTest, ASnailIsDueTenMinutesAfterTheLastSnailWhateverTheBatteryDid) {
    OpenIsland(1, false);
    // A fixed time handed to SnailDue, so the result does not depend on the running clock.
    const engine::DateTime now = engine::DateTime(2026, 6, 1, 12, 0, 0);
    const auto ago = [now](double minutes) { return now - engine::TimeSpan::FromMinutes(minutes); };
    struct Case {
        const char* name;
        double snailAgo;
        double batteryAgo;
        int today;
        bool tutorial;
        bool lying;
        bool due;
    };
    // The first row sits on the limit: exactly ten minutes is already enough. The last three have
    // waited an hour, so each is refused for its own reason alone.
    const std::vector<Case> cases{
        {"ten minutes after the snail", 10, 60, 0, false, false, true},
        {"the battery just came", 11, 1, 0, false, false, true},
        {"the snail came five minutes ago, the battery long ago", 5, 60, 0, false, false, false},
        {"today's snails are used up", 60, 60, 3, false, false, false},
        {"the tutorial runs", 60, 60, 0, true, false, false},
        {"a snail lies on the island", 60, 60, 0, false, true, false},
    };
    engine::GameObject* crate = engine::GameObject::Create("Snail");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DropManager& drops = *DropManager::Instance();
        // The slots are shared by all passes, so each case sets them anew and a lying snail cannot
        // leak into the next one.
        drops.drops[Crop::kSnailDrop] = nullptr;
        drops.dailyMax[Crop::kSnailDrop] = 3;
        drops.dailys[Crop::kSnailDrop] = c.today;
        drops.effectiveTimes[Crop::kSnailDrop] = ago(c.snailAgo);
        drops.effectiveTimes[3] = ago(c.batteryAgo);
        if (c.lying) drops.drops[Crop::kSnailDrop] = crate;
        EXPECT_EQ(Crop::SnailDue(drops, c.tutorial, now), c.due);
    }
}

TEST_F(CropFieldTest, ABrokenRockBringsOneSnailAndStampsItsTime) {
    OpenIsland(1, true);
    DropManager* drops = DropManager::Instance();
    drops->dailyMax[Crop::kSnailDrop] = 3;
    // The rocks keep only a pointer to this local prefab, so it has to live until the last gather
    // below.
    const engine::Prefab snail("SnailDrop", [](engine::GameObject&) {});
    Worker* avatar = IslandRoster::Current().GetWorker(WorkerType::Player);
    for (const auto& crop : fields[0]->crops) crop->snailPrefab = &snail;
    Crop* first = fields[0]->crops[0].get();
    ASSERT_TRUE(first->DoGather(Crop::kFullHp, avatar));
    ASSERT_TRUE(drops->drops[Crop::kSnailDrop]);
    // No time is stepped between the break and this check, so the stamp must equal the current
    // time exactly.
    EXPECT_EQ(drops->effectiveTimes[Crop::kSnailDrop], engine::Clock::Current().Now());
    world.Step(1.f);
    const engine::Vector3 landed = drops->drops[Crop::kSnailDrop]->transform()->position();
    EXPECT_LE(std::abs(landed.x - first->originPos.x), Crop::kSnailSpread);
    EXPECT_LE(std::abs(landed.z - first->originPos.z), Crop::kSnailSpread);
    const engine::GameObject* made = drops->drops[Crop::kSnailDrop].get();
    ASSERT_TRUE(fields[0]->crops[1]->DoGather(Crop::kFullHp, avatar));
    // Two rules hold the second snail back: the first still lies on the island, and only a second
    // has passed since its stamp. Comparing pointers also catches a snail that replaced the first.
    EXPECT_EQ(drops->drops[Crop::kSnailDrop].get(), made) << "one snail at a time";
}

}  // namespace

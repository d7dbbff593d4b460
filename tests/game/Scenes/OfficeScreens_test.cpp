// The two offices played on the real home scene: the avatar walks onto an office's pad, its
// screen opens, and buying a level there pays its price and changes what the level drives.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Home/CropOffice.h"
#include "Home/IslandRoster.h"
#include "Home/RobotController.h"
#include "Home/Slime.h"
#include "Home/WorkerOffice.h"
#include "Managers/HomeManager.h"
#include "Managers/LayerHomeManager.h"
#include "Managers/SaveKeys.h"
#include "Managers/Storage.h"
#include "Scenes/SceneNames.h"
#include "Tools/Number.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneObjects.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/GrayEffect.h"
#include "support/GameSceneTest.h"
#include "support/JoystickPilot.h"
#include "support/UiDriver.h"

namespace {

using engine::BigDecimal;

// Index of the one dead slime, both in the saved field and in the roster's slimes.
constexpr int kDeadSlime = 0;
// Index into the saved workers. The same robot is workers[0] of the office and Line0 of its
// screen, so the two numberings must not be mixed.
constexpr int kRefinerSlot = 2;

// The helpers run in a fixed order: PrepareIsland writes the save, OpenIsland loads the home scene
// from it and creates the pilot, and OpenThrough steers with that pilot. A save written after the
// scene has opened would come too late for the objects that start from it.
class OfficeScreensTest : public gametest::GameSceneTest {
protected:
    // Past the tutorial with both offices built; the robots in `levels` (slot, level) employed.
    void PrepareIsland(const BigDecimal& pence, const std::vector<std::pair<int, int>>& levels = {}) {
        engine::SaveStore& store = GameSaveStore();
        SaveKeys::guide.Save(store, GuideMeta{false, GuideMeta::kOver});
        SaveKeys::pence.Save(store, pence);
        std::vector<SlimeMeta> slimes(IslandRoster::kSlimes, SlimeMeta{Slime::kAlive, 0, Slime::kFullHp});
        slimes[kDeadSlime] = SlimeMeta{Slime::kDead, 0, 0};
        SaveKeys::slimeField.Save(store, SlimeFieldMeta{slimes});
        // Entries 2 and 3 keep their default values; the first two are the offices used here.
        std::vector<OfficeMeta> offices(4);
        offices[0] = OfficeMeta{1, 1, 1, ""};
        offices[1] = OfficeMeta{0, 0, 1, ""};
        SaveKeys::office.Save(store, SaveArray<OfficeMeta>(offices));
        // Entry 0 keeps its default and slots 1 to 4 start as not employed. The pairs in `levels`
        // then replace whole entries, so {2, 29} makes slot 2 an employed robot of level 29. A
        // slot must be below 5, as the index is not checked.
        std::vector<WorkerMeta> workers(5);
        for (std::size_t i = 1; i < workers.size(); ++i) workers[i] = WorkerMeta{0, 1, {}, ""};
        for (const auto& [slot, level] : levels) workers[static_cast<std::size_t>(slot)] = WorkerMeta{2, level, {}, ""};
        SaveKeys::workers.Save(store, SaveArray<WorkerMeta>(workers));
    }

    void OpenIsland() {
        Open(SceneNames::home);
        // Taken right after the load, because the regrowth is measured from here. The walk to the
        // office and the purchase count towards it.
        openedFrame = engine::Time::frameCount();
        home = HomeManager::Instance();
        pilot.emplace(world, *home->player.get());
        // The avatar cannot be steered while moveLock is set, so the walk must wait for it; 120
        // frames are four seconds.
        ASSERT_GT(StepUntil([&] { return !home->moveLock; }, 120), 0);
    }

    // Walks onto the office's pad and waits until its screen has opened.
    void OpenThrough(const OfficeBuilding& office, const LayerBase& screen) {
        // The pad is part of uiSet, so an inactive one would leave the avatar nothing to walk
        // onto.
        ASSERT_TRUE(office.uiSet && office.uiSet->activeSelf());
        const engine::Vector3 pad = office.uiSet->transform()->position();
        // The pad stands still, so its position is read once and the chase ends when the screen is
        // open, not when a distance is reached. The limit is 30 seconds.
        ASSERT_GE(pilot->Chase([pad] { return std::optional<engine::Vector3>(pad); }, [&] { return screen.IsOpen(); },
                               30 * 30),
                  0);
        world.StepFrames(20);  // slid in
    }

    HomeManager* home = nullptr;
    int openedFrame = 0;
    std::optional<gametest::JoystickPilot> pilot;
    // Presses advance the fixture's own world through this callback, so the driver and the checks
    // share one clock.
    test::UiDriver ui{world.engine(), [this](int frames) { world.StepFrames(frames); }};
};

struct RegrowthCase {
    const char* name;
    bool upgraded;
    float regrowth;  // seconds

    // GoogleTest finds this by argument lookup and prints the name in place of the raw bytes.
    friend void PrintTo(const RegrowthCase& c, std::ostream* os) { *os << c.name; }
};

class MineOfficeRegrowthTest : public OfficeScreensTest, public ::testing::WithParamInterface<RegrowthCase> {};

// The slime is already dead when the upgrade is bought, so a total of 100 s shows that the new
// cooldown applies to a regrowth under way and not just to the next one.
TEST_P(MineOfficeRegrowthTest, TheCooldownUpgradeShortensTheRegrowthOfADeadSlime) {
    PrepareIsland(BigDecimal(5000));
    OpenIsland();
    CropOffice* office = IslandRoster::Current().cropOffice.get();
    const Slime* slime = IslandRoster::Current().slimes[kDeadSlime].get();
    ASSERT_TRUE(office && slime);
    OpenThrough(*office, *LayerHomeManager::Instance()->officeLayer);
    EXPECT_EQ(test::UiDriver::TextOf("HomeScreens/OfficeLayer/Mask/Panel/Line2/Value0/txt"), "105s");
    EXPECT_EQ(test::UiDriver::TextOf("HomeScreens/OfficeLayer/Mask/Panel/Line2/btn/Face/txtCost"),
              Number::Numdispose(BigDecimal::Pow(100, 1.28f)));
    if (GetParam().upgraded) {
        // Copied before the press, so that the difference is the price alone; 5000 pence cover the
        // 363.
        const BigDecimal before = home->pence;
        ASSERT_TRUE(ui.Press("HomeScreens/OfficeLayer/Mask/Panel/Line2/btn"));
        EXPECT_EQ(office->cdLv, 2);
        EXPECT_EQ(home->pence, before - BigDecimal::Pow(100, 1.28f));  // 100^(0.28 + 1), about 363
        EXPECT_EQ(test::UiDriver::TextOf("HomeScreens/OfficeLayer/Mask/Panel/Line2/Value0/txt"), "100s");
        EXPECT_EQ(test::UiDriver::TextOf("HomeScreens/OfficeLayer/Mask/Panel/Line2/txtLevel"), "Lv.2");
        // The whole list is compared: the purchase asks for one vibration, and the walk and the
        // opening screen ask for none.
        EXPECT_EQ(world.vibration().requests, std::vector<int>{5});
    }
    // Buying must not revive the slime at once, and the wait below needs it dead to measure
    // anything.
    ASSERT_EQ(slime->state, Slime::kDead);
    ASSERT_GT(StepUntil([&] { return slime->state == Slime::kAlive; }, 30 * 120), 0);
    // Dead since the island opened.
    const float seconds = static_cast<float>(engine::Time::frameCount() - openedFrame) / 30.f;
    // Half a second is 15 frames of slack, well under the 5 s between the two levels, so neither
    // case can pass with the other's cooldown.
    EXPECT_NEAR(seconds, GetParam().regrowth, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Levels, MineOfficeRegrowthTest,
                         ::testing::Values(RegrowthCase{"Level1", false, 105}, RegrowthCase{"Level2", true, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

// Level is the one held before the purchase. The strings are what the screen shows before it and,
// for the `next` pair, after it.
struct RobotLevelCase {
    int level;
    const char* speed;
    const char* capacity;
    const char* nextSpeed;
    const char* nextCapacity;

    friend void PrintTo(const RobotLevelCase& c, std::ostream* os) { *os << "level " << c.level; }
};

class WorkerOfficeLevelTest : public OfficeScreensTest, public ::testing::WithParamInterface<RobotLevelCase> {};

// Price and speed are worked out here from the level. At level 1 the price is 80^1.45, about 575,
// and the speed shown goes from 14.6 to 15.2. The robot itself moves at a fifth of the shown
// figure, 15.2 / 5 = 3.04.
TEST_P(WorkerOfficeLevelTest, TheRefinersLevelIsBoughtAtItsPriceAndDrivesItsSpeedAndBag) {
    const RobotLevelCase& c = GetParam();
    // 10^30 pence exceed the dearest price in the table, 80^14.05 or about 5.5 * 10^26 at level
    // 29.
    PrepareIsland(BigDecimal::Pow(10, 30), {{kRefinerSlot, c.level}});
    OpenIsland();
    auto* office = engine::FindObjectOfType<WorkerOffice>();
    ASSERT_NE(office, nullptr);
    RobotController* refiner = office->workers[0].get();
    ASSERT_NE(refiner, nullptr);
    // Confirms that the saved slot and the office's first worker are the same robot before
    // anything is bought.
    ASSERT_EQ(refiner->level, c.level);
    OpenThrough(*office, *LayerHomeManager::Instance()->wokerLayer);
    const std::string line = "HomeScreens/WokerLayer/Mask/Panel/Line0/";
    EXPECT_EQ(test::UiDriver::TextOf(line + "txtLevel"), "Lv." + std::to_string(c.level));
    EXPECT_EQ(test::UiDriver::TextOf(line + "Value0/txt"), c.speed);
    EXPECT_EQ(test::UiDriver::TextOf(line + "Value1/txt"), c.capacity);
    const BigDecimal price = BigDecimal::Pow(80, 0.45f * static_cast<float>(c.level) + 1);
    EXPECT_EQ(test::UiDriver::TextOf(line + "btn/Face/txtCost"), Number::Numdispose(price));

    const BigDecimal before = home->pence;
    ASSERT_TRUE(ui.Press(line + "btn"));
    EXPECT_EQ(refiner->level, c.level + 1);
    EXPECT_EQ(home->pence, before - price);
    EXPECT_FLOAT_EQ(refiner->speed, (14 + 0.6f * static_cast<float>(c.level + 1)) / 5);
    EXPECT_EQ(refiner->bagMax, RobotController::BagOf(c.level + 1));
    EXPECT_EQ(test::UiDriver::TextOf(line + "Value0/txt"), c.nextSpeed);
    EXPECT_EQ(test::UiDriver::TextOf(line + "Value1/txt"), c.nextCapacity);
    EXPECT_EQ(world.vibration().requests, std::vector<int>{5});

    // At the top level the button stops, its face hides and the office's arrow leaves it out.
    const auto* btn = engine::FindObjectOfType<WokerLayer>()->rows[0].btn.get();
    // True for the case whose purchase reaches kMaxLevel; the checks below flip with it, so one
    // body covers both outcomes.
    const bool top = c.level + 1 == RobotController::kMaxLevel;
    EXPECT_EQ(btn->interactable(), !top);
    EXPECT_EQ(engine::FindObjectOfType<WokerLayer>()->rows[0].oldBtn->gameObject()->activeSelf(), !top);
    EXPECT_EQ(office->nextCosts[0].IsZero(), top);
    if (top) {
        // One more press at the top must not raise the level past kMaxLevel.
        ASSERT_TRUE(ui.Press(line + "btn"));
        EXPECT_EQ(refiner->level, RobotController::kMaxLevel);
    }
}

// Each step adds 0.6 to the shown speed, while the bag stays the same across these three
// purchases.
INSTANTIATE_TEST_SUITE_P(Levels, WorkerOfficeLevelTest,
                         ::testing::Values(RobotLevelCase{1, "14.6", "1/15", "15.2", "1/15"},
                                           RobotLevelCase{13, "21.8", "7/15", "22.4", "7/15"},
                                           RobotLevelCase{29, "31.4", "15/15", "32", "15/15"}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// The wallet holds 100 pence and the level 1 upgrade costs about 575, so the row is refused for
// its price and not for its level.
TEST_F(OfficeScreensTest, AButtonThePlayerCannotPayIsGreyedAndBuysNothing) {
    PrepareIsland(BigDecimal(100), {{kRefinerSlot, 1}});
    OpenIsland();
    auto* office = engine::FindObjectOfType<WorkerOffice>();
    ASSERT_NE(office, nullptr);
    OpenThrough(*office, *LayerHomeManager::Instance()->wokerLayer);
    const WokerLayer* screen = LayerHomeManager::Instance()->wokerLayer.get();
    EXPECT_FALSE(screen->rows[0].btn->interactable());
    EXPECT_FLOAT_EQ(screen->rows[0].oldBtn->factor(), 1.f);
    // The result of the press is left aside: the unchanged level and pence below tell whether
    // anything was bought.
    ui.Press("HomeScreens/WokerLayer/Mask/Panel/Line0/btn");
    EXPECT_EQ(office->workers[0]->level, 1);
    EXPECT_EQ(home->pence, BigDecimal(100));
    // With no affordable upgrade the office does not call the player over either.
    EXPECT_FALSE(office->arrow->activeSelf());
}

}  // namespace

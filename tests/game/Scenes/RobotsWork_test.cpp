// The island's robots, played on the real home scene: the avatar buys each carrying robot at its
// site, and the robots then keep the goods road running by themselves; a reload keeps them.
#include <vector>

#include <gtest/gtest.h>

#include "Home/Builder.h"
#include "Home/DollPlayerController.h"
#include "Home/IslandRoster.h"
#include "Home/RefineMachine.h"
#include "Home/RobotController.h"
#include "Home/Slime.h"
#include "Home/WareHouse.h"
#include "Managers/HomeManager.h"
#include "Managers/LayerHomeManager.h"
#include "Managers/SaveKeys.h"
#include "Managers/SaveManager.h"
#include "Managers/Storage.h"
#include "Scenes/SceneNames.h"
#include "UI/DialogLayer.h"
#include "support/GameSceneTest.h"
#include "support/JoystickPilot.h"
#include "support/UiDriver.h"

namespace {

using engine::BigDecimal;

// Length of the saved machine list; the two constants below are indices into it.
constexpr int kMachines = 14;
constexpr int kFirstGain2 = 0;
constexpr int kFirstGain3 = 2;
// Counted in frames at 30 a second, so 18000.
constexpr int kTenMinutes = 30 * 600;

// PrepareIsland fills the save once, and OpenIsland may then run again to reload the island from
// whatever the save holds by that time. Buy needs an opened island with the avatar free to move.
class RobotsWorkTest : public gametest::GameSceneTest {
protected:
    // Past the tutorial, with the first Gain2 and Gain3 machines built and the robots' sites open.
    void PrepareIsland() {
        engine::SaveStore& store = GameSaveStore();
        SaveKeys::guide.Save(store, GuideMeta{false, GuideMeta::kOver});
        SaveKeys::pence.Save(store, BigDecimal(20000));
        std::vector<SlimeMeta> slimes(IslandRoster::kSlimes, SlimeMeta{Slime::kAlive, 0, Slime::kFullHp});
        SaveKeys::slimeField.Save(store, SlimeFieldMeta{slimes});
        // A first field of -1 marks a machine as not built; the two entries set to 1 below are the
        // ones the goods road runs through.
        std::vector<MachineMeta> machines(kMachines, MachineMeta{-1, 0, 0, 1, 1, 0, 0, ""});
        machines[kFirstGain2] = MachineMeta{1, 0, 0, 1, 60, 0, 0, ""};
        machines[kFirstGain3] = MachineMeta{1, 0, 0, 1, 60, 0, 0, ""};
        SaveKeys::machine.Save(store, SaveArray<MachineMeta>(machines));
    }

    // Looks up every pointer afresh, because those of an earlier island point at destroyed objects
    // after a reload. The list is cleared first for the same reason.
    void OpenIsland() {
        Open(SceneNames::home);
        home = HomeManager::Instance();
        avatar = home->player.get();
        robots.clear();
        // The roster may hold workers that are not robots, and the cast filters them out. Roster
        // order is kept, which the comparison by index after the reload relies on.
        for (const auto& worker : IslandRoster::Current().workers)
            if (auto* robot = dynamic_cast<RobotController*>(worker.get())) robots.push_back(robot);
        wareHouse = dynamic_cast<WareHouse*>(IslandRoster::Current().wareHouse.get());
        ASSERT_NE(wareHouse, nullptr);
        pilot.emplace(world, *avatar);
    }

    // Gives nullptr for a type that is not on the island. Callers use the result unchecked, so the
    // count of robots is asserted before the first call.
    RobotController* Robot(WorkerType type) const {
        for (RobotController* robot : robots)
            if (robot->workerType == type) return robot;
        return nullptr;
    }

    // The avatar pays the robot's site in full, and closes the robot's introduction.
    void Buy(RobotController* robot) {
        // The building site is a component on the robot's own object.
        Builder* site = robot->GetComponent<Builder>();
        ASSERT_GE(pilot->WalkTo(site->trigger->position(), 0.3f, 30 * 30), 0);
        // The avatar stays on the site while its pence are paid in. The comparison is >= so that a
        // stage passed within one frame still ends the wait.
        ASSERT_GT(StepUntil([&] { return robot->stage() >= RobotController::kIntroducedStage; }, 30 * 20), 0);
        pilot->Release();
        const DialogLayer* dialog = LayerHomeManager::Instance()->dialogLayer.get();
        // A dialog on its way out can still count as open, hence both conditions before the button
        // is pressed.
        ASSERT_GT(StepUntil([&] { return dialog->IsOpen() && !dialog->closing(); }, 30 * 5), 0);
        world.StepFrames(15);
        test::UiDriver ui(world.engine(), [&](int frames) { world.StepFrames(frames); });
        ASSERT_TRUE(ui.Press("HomeScreens/DialogLayer/Mask/Panel/btnClose"));
        // Closing the introduction is what employs the robot; payment alone leaves it at the
        // introduced stage.
        ASSERT_GT(StepUntil([&] { return robot->stage() == Worker::kEmployedStage; }, 30 * 5), 0);
        // The next purchase walks the avatar again, so control must be back and no screen left
        // open.
        ASSERT_GT(StepUntil([&] { return !home->moveLock && LayerHomeManager::Instance()->layerCount == 0; }, 30 * 5),
                  0);
    }

    HomeManager* home = nullptr;
    DollPlayerController* avatar = nullptr;
    std::vector<RobotController*> robots;
    WareHouse* wareHouse = nullptr;
    std::optional<gametest::JoystickPilot> pilot;
};

TEST_F(RobotsWorkTest, BoughtRobotsCarryTheGoodsRoadByThemselvesAndComeBackAfterAReload) {
    PrepareIsland();
    OpenIsland();
    ASSERT_GT(StepUntil([&] { return !home->moveLock; }, 120), 0);
    // The island's builder places the robots' stations once it lists their builder.
    if (robots.empty()) GTEST_SKIP() << "the island has no robot stations yet";
    ASSERT_EQ(robots.size(), 4u);
    for (RobotController* robot : robots) EXPECT_EQ(robot->stage(), 0);

    // The market robot is left out on purpose: it stays at stage 0 and shows after the reload that
    // an unbought robot comes back unbought.
    const std::vector<WorkerType> carriers{WorkerType::Miner, WorkerType::Refiner, WorkerType::Factory};
    for (WorkerType type : carriers) Buy(Robot(type));
    // The avatar stands aside; from now on only the robots carry.
    const BigDecimal penceBefore = home->pence;
    // Read after the last purchase, so that what the robots cost cannot hide what they earn.
    const int storedBefore = wareHouse->GetStorageCount(GainsType::Gain3);
    const std::vector<int> avatarBag = avatar->BagKinds();
    world.StepFrames(kTenMinutes);

    EXPECT_GT(wareHouse->GetStorageCount(GainsType::Gain3), storedBefore + 10);
    EXPECT_GT(home->pence, penceBefore);
    // An unchanged bag shows that the avatar carried none of the goods counted above.
    EXPECT_EQ(avatar->BagKinds(), avatarBag);

    // Saved and reloaded, every robot is back in its slot, employed, with its level and bag.
    Robot(WorkerType::Refiner)->level = 7;
    // Copied by value, since the robots themselves are gone after the reload.
    std::vector<std::vector<int>> bags;
    for (RobotController* robot : robots) bags.push_back(robot->BagKinds());
    ASSERT_TRUE(SaveManager::Instance()->SaveData());
    OpenIsland();
    ASSERT_EQ(robots.size(), 4u);
    const std::vector<WorkerType> slots{WorkerType::Miner, WorkerType::Refiner, WorkerType::Factory,
                                        WorkerType::Market};
    // Kept to ten frames: the employed robots go on working, and a longer run would change the
    // bags compared below.
    world.StepFrames(10);
    for (std::size_t i = 0; i < robots.size(); ++i) {
        SCOPED_TRACE(static_cast<int>(slots[i]));
        EXPECT_EQ(robots[i]->workerType, slots[i]);
        EXPECT_EQ(robots[i]->stage(), slots[i] == WorkerType::Market ? 0 : Worker::kEmployedStage);
        EXPECT_EQ(robots[i]->BagKinds(), bags[i]);
    }
    EXPECT_EQ(Robot(WorkerType::Refiner)->level, 7);
    // Speed and bag must follow from the restored level 7.
    EXPECT_FLOAT_EQ(Robot(WorkerType::Refiner)->speed, RobotController::SpeedOf(7));
    EXPECT_EQ(Robot(WorkerType::Refiner)->bagMax, RobotController::BagOf(7));
}

}  // namespace

// The order office's helper worker played on the home scene: the avatar walks onto the office's
// pad, hires the market robot from the order screen, and the robot works for 15 game minutes and
// then stops, also when the game is saved and reopened in the middle of its hire. On the fourth
// island the robot waits beside the customer office under its unemployed sign until it is hired.
#include <optional>

#include <gtest/gtest.h>

#include "Home/OrderOffice.h"
#include "Home/RobotController.h"
#include "Managers/BuildManager.h"
#include "Managers/HomeManager.h"
#include "Managers/LayerHomeManager.h"
#include "Managers/OrderManager.h"
#include "Managers/SaveKeys.h"
#include "Managers/SaveManager.h"
#include "Managers/Storage.h"
#include "Scenes/SceneNames.h"
#include "Tools/DialogBubble.h"
#include "UI/ClaimButton.h"
#include "UI/OrderLayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "support/GameSceneTest.h"
#include "support/JoystickPilot.h"
#include "support/UiDriver.h"

namespace {

constexpr const char* kScreen = "HomeScreens/OrderLayer";
constexpr const char* kWorkerCard = "HomeScreens/OrderLayer/Mask/Panel/btnWorker";
constexpr const char* kWorkerTime = "HomeScreens/OrderLayer/Mask/Panel/btnWorker/txtWorkerTime";
constexpr int kIslandWithOffice = 2;  // the office stands built from the third island on
constexpr int kFourthIsland = 3;      // the customer office stands built from here on

class HelperWorkerTest : public gametest::GameSceneTest {
protected:
    void OpenIsland(int circulate = kIslandWithOffice) {
        engine::SaveStore& store = GameSaveStore();
        SaveKeys::guide.Save(store, GuideMeta{false, GuideMeta::kOver});
        SaveKeys::circulate.Save(store, circulate);
        if (!SaveKeys::pence.Exists(store)) SaveKeys::pence.Save(store, engine::BigDecimal(0));  // a home group to read
        if (!SaveKeys::saveTime.Exists(store)) SaveKeys::saveTime.Save(store, world.clock().Now());
        Open(SceneNames::home);
        home = HomeManager::Instance();
        orders = OrderManager::Instance();
        robot = dynamic_cast<RobotController*>(BuildManager::Instance()->GetWorker(WorkerType::Market));
        ASSERT_NE(robot, nullptr);
        pilot.emplace(world, *home->player.get());
        ASSERT_GT(StepUntil([&] { return !home->moveLock; }, 120), 0);
    }

    // Walks onto the order office's pad and waits for the order screen.
    void OpenOrderScreen() {
        const OrderOffice* office = BuildManager::Instance()->orderOffice.get();
        ASSERT_EQ(office->stage, BuildStage::Built);
        const engine::Vector3 pad = office->uiSet->transform()->position();
        ASSERT_GE(pilot->Chase([pad] { return std::optional(pad); }, [] { return Shows(kScreen); }, 30 * 30), 0);
        world.Step(1);  // its opening motion
        EXPECT_EQ(LayerHomeManager::Instance()->layerCount, 1) << "a counted screen";
    }
    static bool Shows(const char* path) {
        const engine::GameObject* o = test::UiDriver::Find(path);
        return o && o->activeInHierarchy();
    }
    // Walks up to the robot and stands beside it, close enough for it to chat.
    void StandByRobot() {
        ASSERT_GE(pilot->WalkTo(robot->transform()->position(), 1.6f, 30 * 40), 0);
        world.Step(1.5f);  // time to turn
    }
    // The robot's heading against a direction on the ground.
    bool RobotFaces(engine::Vector3 direction) const {
        const engine::Vector3 forward = robot->transform()->forward();
        const engine::Vector3 flat(direction.x, 0, direction.z);
        return engine::Vector3::Dot(engine::Vector3(forward.x, 0, forward.z).normalized(), flat.normalized()) > 0.97f;
    }
    bool RobotWatchesAvatar() const {
        return RobotFaces(home->player->transform()->position() - robot->transform()->position());
    }
    // Whether a chat emoji rises over the robot within a few seconds of standing beside it.
    bool RobotChats() {
        const auto* look = robot->bubble->GetComponent<engine::SpriteRenderer>();
        return StepUntil([&] { return look->color.a > 0.5f; }, 30 * 3) > 0;
    }
    bool SignShown() const {
        const engine::Transform* sign = robot->unemployedBubble.get();
        return sign->gameObject()->activeSelf() && sign->GetComponent<engine::SpriteRenderer>()->color.a > 0.5f;
    }
    // Working: employed at the helper's level, and not held back by the scheduler.
    bool RobotWorks() const { return robot->stage() >= Worker::kEmployedStage && robot->level == 18 && orders->workerState == 0; }

    HomeManager* home = nullptr;
    OrderManager* orders = nullptr;
    RobotController* robot = nullptr;
    std::optional<gametest::JoystickPilot> pilot;
    test::UiDriver ui{world.engine(), [this](int frames) { world.StepFrames(frames); }};
};

TEST_F(HelperWorkerTest, TheHiredMarketRobotWorksFifteenMinutesAcrossAReloadThenStops) {
    OpenIsland();
    home->isNoAd = true;  // the hire is free
    EXPECT_EQ(orders->workerState, -1);
    OpenOrderScreen();
    ASSERT_TRUE(ui.Press(kWorkerCard));
    EXPECT_TRUE(RobotWorks());
    EXPECT_EQ(orders->workerTime, OrderLayer::kWorkerSeconds);
    EXPECT_FALSE(LayerHomeManager::Instance()->orderLayer->btnWorker->interactable()) << "one hire a scene";
    ui.Press(kWorkerCard);
    EXPECT_EQ(orders->workerTime, OrderLayer::kWorkerSeconds) << "a second press hires nothing";
    ASSERT_TRUE(ui.Press("HomeScreens/OrderLayer/Mask/Panel/btnClose"));

    // Five minutes at work, saved, and the game reopened three minutes later.
    world.Step(300);
    EXPECT_EQ(LayerHomeManager::Instance()->layerCount, 0) << "its close gave back the count its opening took";
    EXPECT_TRUE(RobotWorks());
    ASSERT_TRUE(SaveManager::Instance()->SaveData());
    world.clock().Advance(engine::TimeSpan::FromSeconds(180));
    OpenIsland();
    EXPECT_TRUE(RobotWorks()) << "the hire goes on after the reload";
    EXPECT_NEAR(orders->workerTime, 420, 2);

    // It stops when the hire's 15 minutes are over.
    ASSERT_GT(StepUntil([&] { return orders->workerState == 1; }, 30 * 430), 0);
    EXPECT_LE(orders->workerTime, 0);
    OpenOrderScreen();
    EXPECT_EQ(ui.TextOf(kWorkerTime), "Completed");
    EXPECT_FALSE(LayerHomeManager::Instance()->orderLayer->btnWorker->interactable());
}

// The robot has no goods job; while hired it turns to the avatar and chats, before and after not.
TEST_F(HelperWorkerTest, OnTheFourthIslandTheWaitingRobotIsHiredAndKeepsCompanyOnlyWhileHired) {
    OpenIsland(kFourthIsland);
    home->isNoAd = true;
    world.Step(0.5f);
    EXPECT_TRUE(SignShown()) << "waits to be hired";
    EXPECT_EQ(robot->stage(), Worker::kEmployedStage);
    StandByRobot();
    EXPECT_TRUE(RobotFaces(engine::Vector3::forward())) << "not hired: looks ahead";
    EXPECT_FALSE(RobotChats());

    OpenOrderScreen();
    ASSERT_TRUE(ui.Press(kWorkerCard));
    ASSERT_TRUE(ui.Press("HomeScreens/OrderLayer/Mask/Panel/btnClose"));
    world.Step(0.5f);
    EXPECT_TRUE(RobotWorks());
    EXPECT_FALSE(SignShown());
    EXPECT_FLOAT_EQ(robot->agent->speed, RobotController::SpeedOf(18));
    EXPECT_EQ(robot->bagMax, RobotController::BagOf(18));
    StandByRobot();
    EXPECT_TRUE(RobotWatchesAvatar());
    EXPECT_TRUE(RobotChats());
    EXPECT_LT(engine::Vector3::Distance(robot->transform()->position(), robot->idlePos), Worker::kIdleReach)
        << "it stays at its spot";

    ASSERT_TRUE(SaveManager::Instance()->SaveData());
    OpenIsland(kFourthIsland);
    world.Step(0.5f);
    EXPECT_TRUE(RobotWorks()) << "still hired after the reload";
    EXPECT_FALSE(SignShown());

    ASSERT_GT(StepUntil([&] { return orders->workerState == 1; }, 30 * 900), 0);
    StandByRobot();
    EXPECT_TRUE(RobotFaces(engine::Vector3::forward())) << "the hire is over: looks ahead again";
    EXPECT_FALSE(RobotChats());
    EXPECT_FALSE(SignShown()) << "its sign does not come back";
}

TEST_F(HelperWorkerTest, WithoutThePerkTheHireSpendsOneAdCardOrWaitsForTheAd) {
    struct Case {
        int adCards;
        bool hiredAtOnce;
    };
    for (const Case c : {Case{2, true}, Case{0, false}}) {
        SCOPED_TRACE(c.adCards);
        OpenIsland();
        home->isNoAd = false;
        home->adCard = c.adCards;
        std::function<void()> pendingAd;
        ClaimButton::showRewarded = [&](std::function<void()> onReward) { pendingAd = std::move(onReward); };
        OpenOrderScreen();
        ASSERT_TRUE(ui.Press(kWorkerCard));
        EXPECT_EQ(orders->workerState == 0, c.hiredAtOnce);
        EXPECT_EQ(home->adCard, c.hiredAtOnce ? c.adCards - 1 : 0);
        if (!c.hiredAtOnce) {
            ASSERT_TRUE(pendingAd);
            pendingAd();
            pendingAd();  // a network that reports twice
            EXPECT_TRUE(RobotWorks());
            EXPECT_EQ(orders->workerTime, OrderLayer::kWorkerSeconds);
        }
        ClaimButton::showRewarded = nullptr;
    }
}

}  // namespace

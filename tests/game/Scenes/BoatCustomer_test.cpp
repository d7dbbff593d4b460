// A boat customer's visit played on the real home scene with the joystick: it comes on its
// countdown, takes its order from the warehouse item by item, queues at the cashier, is served
// when the avatar steps on the pad and paid from the payment screen, and sails away; a save in
// the middle of a visit brings it back where it stood.
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "Home/Cashier.h"
#include "Home/Customer.h"
#include "Home/CustomerBoat.h"
#include "Home/CustomerBubble.h"
#include "Home/DollPlayerController.h"
#include "Home/HomeTrigger.h"
#include "Home/IslandRoster.h"
#include "Home/Slime.h"
#include "Home/WareHouse.h"
#include "Managers/BuildManager.h"
#include "Managers/HomeManager.h"
#include "Managers/LayerHomeManager.h"
#include "Managers/OrderManager.h"
#include "Managers/SaveKeys.h"
#include "Managers/SaveManager.h"
#include "Managers/Storage.h"
#include "Scenes/SceneNames.h"
#include "UI/CustomerRewardLayer.h"
#include "UI/RewardLayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneObjects.h"
#include "support/GameSceneTest.h"
#include "support/JoystickPilot.h"
#include "support/UiDriver.h"

namespace {

using engine::BigDecimal;

constexpr int kStock = 12;  // under the order cap of 30, so the customer wants them all
constexpr const char* kClaim = "HomeScreens/CustomerRewardLayer/Mask/Panel/Tip/btnClaim";

class BoatCustomerTest : public gametest::GameSceneTest {
protected:
    void PrepareIsland() {
        engine::SaveStore& store = GameSaveStore();
        SaveKeys::guide.Save(store, GuideMeta{false, GuideMeta::kOver});
        std::vector<SlimeMeta> slimes(IslandRoster::kSlimes, SlimeMeta{Slime::kAlive, 0, Slime::kFullHp});
        SaveKeys::slimeField.Save(store, SlimeFieldMeta{slimes});
        SaveKeys::wareHouse.Save(store, WareHouseMeta{std::vector<int>(kStock, static_cast<int>(GainsType::Gain3))});
    }

    // The scene as the save leaves it; the avatar then walks in through the gate unless told not to.
    void OpenIsland(bool walkIn = true) {
        Open(SceneNames::home);
        home = HomeManager::Instance();
        avatar = home->player.get();
        orders = OrderManager::Instance();
        wareHouse = dynamic_cast<WareHouse*>(IslandRoster::Current().wareHouse.get());
        cashier = engine::FindObjectOfType<Cashier>(true);
        ASSERT_NE(avatar, nullptr);
        ASSERT_NE(wareHouse, nullptr);
        ASSERT_NE(cashier, nullptr);
        ASSERT_TRUE(orders->customerBoat);
        customer = orders->customerBoat->customer.get();
        ASSERT_NE(customer, nullptr);
        pilot.emplace(world, *avatar);
        if (walkIn) WalkIn();
    }
    void WalkIn() { ASSERT_GT(StepUntil([&] { return !home->moveLock; }, 120), 0); }

    int Stock() const { return wareHouse->GetStorageCount(GainsType::Gain3); }
    bool PayScreenOpen() const {
        const LayerHomeManager* router = LayerHomeManager::Instance();
        return router->customerRewardLayer && router->customerRewardLayer->IsOpen();
    }

    static bool RewardShut() { return !LayerHomeManager::Instance()->rewardLayer->gameObject()->activeSelf(); }

    // The avatar walks onto the cashier's pad and waits there for the payment screen.
    int ServeAtCashier() {
        if (pilot->WalkTo(cashier->trigger->transform()->position(), 0.3f, 30 * 30) < 0) return -1;
        const int frames = StepUntil([&] { return PayScreenOpen(); }, 30 * 10);
        world.Step(1);  // its opening motion
        return frames;
    }

    HomeManager* home = nullptr;
    DollPlayerController* avatar = nullptr;
    OrderManager* orders = nullptr;
    WareHouse* wareHouse = nullptr;
    Cashier* cashier = nullptr;
    Customer* customer = nullptr;
    std::optional<gametest::JoystickPilot> pilot;
    test::UiDriver ui{world.engine(), [this](int frames) { world.StepFrames(frames); }};
};

TEST_F(BoatCustomerTest, ComesOnItsCountdownBuysQueuesIsServedAndPaidAndSailsAway) {
    PrepareIsland();
    OpenIsland();
    ASSERT_EQ(orders->customState, OrderManager::kCounting);
    ASSERT_TRUE(orders->customBuble) << "the countdown bubble over the landing point";
    ASSERT_TRUE(cashier->bubble) << "the cashier's service bubble";
    const float interval = orders->GetCustomTimeMax();
    ASSERT_GT(interval, 0);

    // The boat sets off when the countdown reaches the interval, not before.
    const float counted = orders->customTime;
    const int frames = StepUntil([&] { return orders->customState == OrderManager::kPresent; }, 30 * 90);
    ASSERT_GT(frames, 0);
    EXPECT_NEAR(frames / 30.f, interval - counted, 1.5f);
    EXPECT_EQ(customer->gainType, GainsType::Gain3);
    EXPECT_EQ(customer->goodsMax, kStock);
    EXPECT_EQ(customer->goods, 0);

    // It lands, waits at its spot and takes its order one item at a time.
    ASSERT_GT(StepUntil([&] { return customer->stage == Customer::kWaiting; }, 30 * 30), 0);
    ASSERT_TRUE(customer->customerBubble) << "its demand bubble floats over it";
    EXPECT_EQ(customer->customerBubble->txt->text(), std::to_string(kStock));
    EXPECT_EQ(Stock(), kStock);
    std::vector<int> seen{Stock()};
    ASSERT_GT(StepUntil([&] {
        if (Stock() != seen.back()) seen.push_back(Stock());
        return customer->stage >= Customer::kWalkingToCashier;
    }, 30 * 60), 0);
    EXPECT_EQ(Stock(), 0) << "exactly its order left the warehouse";
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kStock + 1)) << "one item at a time";
    EXPECT_EQ(customer->goods, kStock);

    // In the queue it waits for the avatar; the avatar steps on the pad and serves it.
    ASSERT_GT(StepUntil([&] { return customer->stage == Customer::kInQueue; }, 30 * 30), 0);
    world.Step(3);
    EXPECT_FALSE(PayScreenOpen()) << "nobody serves while the avatar is away";
    ASSERT_GT(ServeAtCashier(), 0);
    EXPECT_EQ(orders->customState, OrderManager::kServed);

    // The plain claim: 10 copper an item up to 10 items, 5 an item up to 50, times a rate of 1.
    const BigDecimal copperBefore = home->copper;
    const BigDecimal penceBefore = home->pence;
    const BigDecimal pence = BuildManager::Instance()->GetProgressProfit() * BigDecimal(kStock) *
                             BigDecimal(static_cast<double>(0.1f));
    ASSERT_TRUE(ui.Press(kClaim));
    ASSERT_GT(StepUntil([&] { return RewardShut(); }, 30 * 10), 0);
    EXPECT_EQ(home->copper - copperBefore, BigDecimal(5 * kStock));
    EXPECT_EQ(home->pence - penceBefore, pence);

    // Settled, it walks back to its boat and the boat sails; the countdown starts again.
    ASSERT_GT(StepUntil([&] { return orders->customState == OrderManager::kCounting; }, 30 * 40), 0);
    EXPECT_EQ(customer->stage, Customer::kIdle);
    EXPECT_TRUE(cashier->customers.empty());
    EXPECT_EQ(home->copper - copperBefore, BigDecimal(5 * kStock)) << "paid once";
}

TEST_F(BoatCustomerTest, ASaveMidOrderComesBackAtTheWarehouseWithoutLosingOrDuplicatingGoods) {
    PrepareIsland();
    OpenIsland();
    ASSERT_GT(StepUntil([&] { return customer->goods >= kStock / 2; }, 30 * 120), 0);
    world.StepFrames(10);  // the item on its way lands
    const int had = customer->goods;
    const int left = Stock();
    ASSERT_LT(had, kStock);
    EXPECT_EQ(had + left, kStock);
    ASSERT_TRUE(SaveManager::Instance()->SaveData());

    OpenIsland(false);
    EXPECT_EQ(orders->customState, OrderManager::kPresent);
    EXPECT_EQ(customer->goods, had);
    EXPECT_EQ(customer->goodsMax, kStock);
    EXPECT_EQ(Stock(), left);
    WalkIn();
    // It goes on taking the rest and queues with exactly its order.
    ASSERT_GT(StepUntil([&] { return customer->stage == Customer::kInQueue; }, 30 * 60), 0);
    EXPECT_EQ(Stock(), 0);
    EXPECT_EQ(customer->goods, kStock);
    ASSERT_GT(ServeAtCashier(), 0);
}

TEST_F(BoatCustomerTest, AServedCustomerSavedBeforeItsPaymentIsPaidAfterTheReloadAndOnlyOnce) {
    PrepareIsland();
    OpenIsland();
    ASSERT_GT(StepUntil([&] { return customer->stage == Customer::kInQueue; }, 30 * 150), 0);
    ASSERT_GT(ServeAtCashier(), 0);
    ASSERT_TRUE(SaveManager::Instance()->SaveData());  // the payment screen is open, nothing claimed

    OpenIsland();
    EXPECT_EQ(orders->customState, OrderManager::kPresent);
    EXPECT_EQ(customer->stage, Customer::kInQueue) << "it waits in the queue with its box";
    EXPECT_EQ(Stock(), 0);
    const BigDecimal copperBefore = home->copper;
    ASSERT_GT(ServeAtCashier(), 0);
    ASSERT_TRUE(ui.Press(kClaim));
    ASSERT_GT(StepUntil([&] { return customer->stage == Customer::kWalkingBack; }, 30 * 20), 0);
    // The player taps the reward popup shut while the customer walks home.
    ASSERT_GT(StepUntil([&] {
        if (!RewardShut()) ui.Press("HomeScreens/RewardLayer/Mask");
        return RewardShut();
    }, 30 * 5), 0);
    ASSERT_EQ(customer->stage, Customer::kWalkingBack);
    EXPECT_EQ(home->copper - copperBefore, BigDecimal(5 * kStock));

    // Saved on its way home, the paid visit is over: nothing waits to be paid again.
    ASSERT_TRUE(SaveManager::Instance()->SaveData());
    OpenIsland();
    EXPECT_EQ(orders->customState, OrderManager::kCounting);
    EXPECT_EQ(customer->stage, Customer::kIdle);
    EXPECT_TRUE(cashier->customers.empty());
}

}  // namespace

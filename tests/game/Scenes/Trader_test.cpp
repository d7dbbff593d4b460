// The airport's traders played on the real home scene with the joystick: the avatar pays the
// airport's site, a plane lands on its countdown, its trader takes its order from the warehouse
// item by item, queues at the cashier, is served when the avatar steps on the pad and paid from
// the payment screen, and flies away; a save in the middle of a visit brings it back where it
// stood.
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "Home/Airport.h"
#include "Home/Builder.h"
#include "Home/Cashier.h"
#include "Home/Customer.h"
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
#include "UI/AirplaneRewardLayer.h"
#include "UI/RewardLayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneObjects.h"
#include "support/GameSceneTest.h"
#include "support/JoystickPilot.h"
#include "support/UiDriver.h"

namespace {

using engine::BigDecimal;

constexpr int kStock = 26;        // more than a trader wants
constexpr int kTraderOrder = 20;  // the trade partner's demand at level 0
constexpr float kTradeInterval = 180;  // the planes' partner's interval at level 0
constexpr const char* kClaim = "HomeScreens/AirplaneRewardLayer/Mask/Panel/Tip/btnClaim";
const BigDecimal kAirportPrice(100000000);

class TraderTest : public gametest::GameSceneTest {
protected:
    // Past the tutorial, Gain4 in the warehouse; the airport a site, or built with its plane due
    // on the first tick.
    void PrepareIsland(int airportStage) {
        engine::SaveStore& store = GameSaveStore();
        SaveKeys::guide.Save(store, GuideMeta{false, GuideMeta::kOver});
        std::vector<SlimeMeta> slimes(IslandRoster::kSlimes, SlimeMeta{Slime::kAlive, 0, Slime::kFullHp});
        SaveKeys::slimeField.Save(store, SlimeFieldMeta{slimes});
        SaveKeys::wareHouse.Save(store, WareHouseMeta{std::vector<int>(kStock, static_cast<int>(GainsType::Gain4))});
        SaveKeys::pence.Save(store, kAirportPrice);
        SaveKeys::saveTime.Save(store, world.clock().Now());  // no time away
        AirportMeta airport;
        airport.stage = airportStage;
        airport.tradeState = airportStage > 0 ? OrderManager::kCounting : OrderManager::kLocked;
        airport.tradeTime = kTradeInterval;
        SaveKeys::airport.Save(store, airport);
    }

    void OpenIsland(bool walkIn = true) {
        Open(SceneNames::home);
        home = HomeManager::Instance();
        orders = OrderManager::Instance();
        airport = BuildManager::Instance()->airport.get();
        wareHouse = dynamic_cast<WareHouse*>(IslandRoster::Current().wareHouse.get());
        cashier = engine::FindObjectOfType<Cashier>(true);
        ASSERT_NE(airport, nullptr);
        ASSERT_NE(wareHouse, nullptr);
        ASSERT_NE(cashier, nullptr);
        trader = airport->customer.get();
        ASSERT_NE(trader, nullptr);
        pilot.emplace(world, *home->player.get());
        if (walkIn) WalkIn();
    }
    void WalkIn() { ASSERT_GT(StepUntil([&] { return !home->moveLock; }, 120), 0); }

    int Stock() const { return wareHouse->GetStorageCount(GainsType::Gain4); }
    bool PayScreenOpen() const {
        const LayerHomeManager* router = LayerHomeManager::Instance();
        return router->airplaneRewardLayer && router->airplaneRewardLayer->IsOpen();
    }
    static bool RewardShut() { return !LayerHomeManager::Instance()->rewardLayer->gameObject()->activeSelf(); }

    int ServeAtCashier() {
        if (pilot->WalkTo(cashier->trigger->transform()->position(), 0.3f, 30 * 30) < 0) return -1;
        const int frames = StepUntil([&] { return PayScreenOpen(); }, 30 * 10);
        world.Step(1);  // its opening motion
        return frames;
    }

    HomeManager* home = nullptr;
    OrderManager* orders = nullptr;
    Airport* airport = nullptr;
    WareHouse* wareHouse = nullptr;
    Cashier* cashier = nullptr;
    Customer* trader = nullptr;
    std::optional<gametest::JoystickPilot> pilot;
    test::UiDriver ui{world.engine(), [this](int frames) { world.StepFrames(frames); }};
};

TEST_F(TraderTest, TheAirportPaidForBringsAPlaneWhoseTraderBuysIsPaidAndFliesAway) {
    PrepareIsland(BuildStage::BuildSite);
    OpenIsland();
    ASSERT_EQ(airport->stage, BuildStage::BuildSite);
    EXPECT_EQ(orders->tradeState, OrderManager::kLocked);

    // The avatar stands on the site's pay zone until the price is paid; the airport stands.
    const Builder* site = airport->GetComponent<Builder>();
    ASSERT_GE(pilot->WalkTo(site->trigger->position(), 0.3f, 30 * 30), 0);
    ASSERT_GT(StepUntil([&] { return airport->stage == BuildStage::Built; }, 30 * 30), 0);
    EXPECT_EQ(home->pence, BigDecimal(0));
    // The first plane lands on the next tick and its trader steps out 2.5 s later.
    ASSERT_GT(StepUntil([&] { return orders->tradeState == OrderManager::kPresent; }, 45), 0);
    EXPECT_TRUE(airport->plane->gameObject()->activeSelf());
    EXPECT_EQ(trader->gainType, GainsType::Gain4);
    EXPECT_EQ(trader->goodsMax, kTraderOrder);

    ASSERT_GT(StepUntil([&] { return trader->stage == Customer::kWaiting; }, 30 * 40), 0);
    std::vector<int> seen{Stock()};
    ASSERT_GT(StepUntil([&] {
        if (Stock() != seen.back()) seen.push_back(Stock());
        return trader->stage >= Customer::kWalkingToCashier;
    }, 30 * 90), 0);
    EXPECT_EQ(Stock(), kStock - kTraderOrder) << "exactly its order left the warehouse";
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kTraderOrder + 1)) << "one item at a time";

    ASSERT_GT(StepUntil([&] { return trader->stage == Customer::kInQueue; }, 30 * 40), 0);
    ASSERT_GT(ServeAtCashier(), 0);
    EXPECT_EQ(orders->tradeState, OrderManager::kServed);

    // The plain claim at the partner's level 0: 20 leaf for 20 items, and its pence.
    const double leafBefore = home->leaf;
    const BigDecimal penceBefore = home->pence;
    const BigDecimal pence = BuildManager::Instance()->GetProgressProfit() * BigDecimal(kTraderOrder) *
                             BigDecimal(static_cast<double>(0.1f));
    ASSERT_TRUE(ui.Press(kClaim));
    ASSERT_GT(StepUntil([&] { return RewardShut(); }, 30 * 10), 0);
    EXPECT_DOUBLE_EQ(home->leaf - leafBefore, kTraderOrder);
    EXPECT_EQ(home->pence - penceBefore, pence);

    // Settled, it walks back to its plane, which leaves; the countdown starts again.
    ASSERT_GT(StepUntil([&] { return orders->tradeState == OrderManager::kCounting; }, 30 * 60), 0);
    EXPECT_EQ(trader->stage, Customer::kIdle);
    EXPECT_FALSE(trader->gameObject()->activeSelf());
    EXPECT_TRUE(cashier->customers.empty());
    EXPECT_EQ(orders->tradeTime, 0);
    world.Step(4);
    EXPECT_FALSE(airport->plane->gameObject()->activeSelf()) << "the plane has flown off";
    EXPECT_DOUBLE_EQ(home->leaf - leafBefore, kTraderOrder) << "paid once";
}

TEST_F(TraderTest, ASaveMidOrderComesBackAtTheWarehouseWithoutLosingOrDuplicatingGoods) {
    PrepareIsland(BuildStage::Built);
    OpenIsland();
    ASSERT_GT(StepUntil([&] { return trader->goods >= kTraderOrder / 2; }, 30 * 120), 0);
    world.StepFrames(10);  // the item on its way lands
    const int had = trader->goods;
    const int left = Stock();
    ASSERT_LT(had, kTraderOrder);
    EXPECT_EQ(had + left, kStock);
    ASSERT_TRUE(SaveManager::Instance()->SaveData());

    OpenIsland(false);
    world.StepFrames(1);
    EXPECT_EQ(orders->tradeState, OrderManager::kPresent);
    EXPECT_EQ(trader->stage, Customer::kWaiting);
    EXPECT_EQ(trader->goods, had);
    EXPECT_EQ(trader->goodsMax, kTraderOrder);
    EXPECT_EQ(Stock(), left);
    EXPECT_TRUE(airport->plane->gameObject()->activeSelf()) << "it came by plane";
    WalkIn();
    ASSERT_GT(StepUntil([&] { return trader->stage == Customer::kInQueue; }, 30 * 90), 0);
    EXPECT_EQ(Stock(), kStock - kTraderOrder);
    EXPECT_EQ(trader->goods, kTraderOrder);
    ASSERT_GT(ServeAtCashier(), 0);
}

TEST_F(TraderTest, ASaveWhileThePlaneLandsBringsBackTheNewTradersOrderNotThePreviousOne) {
    PrepareIsland(BuildStage::Built);
    // The previous trader's full order is still in the record.
    AirportMeta previous = SaveKeys::airport.Load(GameSaveStore());
    previous.goods = previous.goodsMax = 7;
    previous.gainType = GainsType::Gain3;
    SaveKeys::airport.Save(GameSaveStore(), previous);
    OpenIsland(false);
    world.StepFrames(1);
    ASSERT_EQ(orders->tradeState, OrderManager::kPresent) << "the plane lands on the first tick";
    ASSERT_EQ(trader->stage, Customer::kIdle) << "still in the plane";
    ASSERT_TRUE(SaveManager::Instance()->SaveData());

    OpenIsland(false);
    EXPECT_EQ(orders->tradeState, OrderManager::kPresent);
    EXPECT_EQ(trader->goods, 0);
    EXPECT_EQ(trader->goodsMax, kTraderOrder);
    EXPECT_EQ(trader->gainType, GainsType::Gain4);
    EXPECT_TRUE(cashier->customers.empty()) << "nobody waits to be paid for the previous order";
}

TEST_F(TraderTest, ATraderStateSavedWithoutItsOrderStartsTheCountdownAgain) {
    PrepareIsland(BuildStage::Built);
    AirportMeta saved = SaveKeys::airport.Load(GameSaveStore());
    saved.tradeState = OrderManager::kPresent;
    saved.tradeTime = 0;
    saved.goodsMax = 0;
    SaveKeys::airport.Save(GameSaveStore(), saved);
    OpenIsland();
    EXPECT_EQ(orders->tradeState, OrderManager::kCounting);
    EXPECT_GT(StepUntil([&] { return orders->tradeState == OrderManager::kPresent; }, 30 * 190), 0)
        << "a plane comes again on its countdown";
}

}  // namespace

// Visitors and the tutorial: while it runs no customer or trader comes by timer; the rule reads
// the tutorial state once the save is loaded.
#include "Managers/OrderManager.h"

#include <gtest/gtest.h>

#include "Home/Customer.h"
#include "Home/CustomerBoat.h"
#include "Managers/DropManager.h"
#include "Managers/SaveManager.h"
#include "Managers/TechManager.h"
#include "support/HomeIslandWorld.h"

namespace {

// Both states read -1 while the guide runs. The second half saves a finished guide with states of
// 0 and opens the island again, so the values checked at the end are the loaded ones and not those
// just assigned.
TEST(OrderManagerTest, VisitorsWaitWhileTheTutorialRunsAndCountDownAfterIt) {
    test::World world;
    hometest::OpenIsland(world);
    ASSERT_TRUE(SaveManager::IsGuideRunning());
    EXPECT_EQ(OrderManager::Instance()->customState, -1);
    EXPECT_EQ(OrderManager::Instance()->tradeState, -1);

    // A game saved after the tutorial keeps its visitors' states.
    SaveManager::Instance()->guide = GuideMeta{false, GuideMeta::kOver};
    OrderManager::Instance()->customState = 0;
    OrderManager::Instance()->tradeState = 0;
    ASSERT_TRUE(SaveManager::Instance()->SaveData());
    hometest::OpenIsland(world);
    ASSERT_FALSE(SaveManager::IsGuideRunning());
    EXPECT_EQ(OrderManager::Instance()->customState, 0);
    EXPECT_EQ(OrderManager::Instance()->tradeState, 0);
}

// A game past the tutorial on the first island, its boat customer away.
class CountdownTest : public ::testing::Test {
protected:
    // The finished guide takes effect through a load, so the save has to come before Reopen.
    void SetUp() override {
        hometest::OpenIsland(world);
        SaveManager::Instance()->guide = GuideMeta{false, GuideMeta::kOver};
        ASSERT_TRUE(SaveManager::Instance()->SaveData());
        Reopen();
    }
    void Reopen() {
        hometest::OpenIsland(world);
        // The island is built anew, so a manager pointer kept from before would be stale.
        orders = OrderManager::Instance();
    }
    const Customer& customer() const { return *orders->customerBoat->customer; }
    // Until the boat customer has left again and its countdown restarted.
    void VisitAndLeave() {
        orders->ComeCustomer(false);
        ASSERT_EQ(orders->customState, OrderManager::kPresent);
        world.Step(6);  // landed
        // Skips the shopping by putting the customer on its way back to the boat before the boat
        // is told to leave.
        orders->customerBoat->customer->stage = Customer::kWalkingBack;
        orders->customerBoat->DoLeave();
        world.Step(6);
        ASSERT_EQ(orders->customState, OrderManager::kCounting);
    }

    test::World world;
    OrderManager* orders = nullptr;
};

TEST_F(CountdownTest, TheIntervalIsThePartnersSecondsLessTheTechs) {
    const float partnerSeconds = orders->GetCustomTimeMax();
    EXPECT_EQ(partnerSeconds, 60.f) << "the first level's row";
    // Entry 9 holds the seconds taken off the interval, here 60 - 15 = 45.
    TechManager::Instance()->values[9] = 15;
    EXPECT_EQ(orders->GetCustomTimeMax(), partnerSeconds - 15);
}

TEST_F(CountdownTest, TheBoatSetsOffOnTheTickThatReachesTheIntervalAndOnlyOnce) {
    // Ticks come once a second. Starting 3 short, 2.1 seconds bring two ticks and leave it 1
    // short, and the following second brings the tick that reaches the interval. Setting off puts
    // the count back to 0.
    orders->customTime = orders->GetCustomTimeMax() - 3;
    world.Step(2.1f);
    EXPECT_EQ(orders->customState, OrderManager::kCounting);
    world.Step(1);
    EXPECT_EQ(orders->customState, OrderManager::kPresent);
    EXPECT_EQ(orders->customTime, 0.f);
    world.Step(10);
    EXPECT_EQ(orders->customTime, 0.f) << "no countdown while the customer is on the island";
}

TEST_F(CountdownTest, TimeAwayRunsTheCountdownOn) {
    orders->customTime = 10;
    ASSERT_TRUE(SaveManager::Instance()->SaveData());
    world.clock().Advance(engine::TimeSpan::FromSeconds(30));
    // The saved 10 plus 30 seconds away make 40, and a tick during opening makes 41.
    Reopen();
    EXPECT_NEAR(orders->customTime, 41, 1) << "the seconds away and the first tick";
}

TEST_F(CountdownTest, HotSaleBringsTheNextCustomerOnTheFirstTickAfterTheBoatHasLeft) {
    // A duration above 0 keeps the sale running, and 600 seconds outlast the whole test.
    DropManager::Instance()->speakerDuration = 600;
    world.Step(1.1f);
    EXPECT_EQ(orders->customState, OrderManager::kPresent) << "no waiting for the interval";
    orders->customerBoat->customer->stage = Customer::kWalkingBack;
    orders->customerBoat->DoLeave();
    // Long enough for the boat to get away and for the next tick to call another customer, which
    // is why the state reads present again.
    world.Step(6.5f);
    EXPECT_EQ(orders->customState, OrderManager::kPresent) << "the next one set off once the boat was away";
}

TEST_F(CountdownTest, OnlyACalledCustomerLocksTheCallForThirtySecondsAfterLeaving) {
    VisitAndLeave();
    EXPECT_EQ(orders->customCd, 0.f) << "came on its own";
    orders->ComeCustomer(false);
    // The lock hangs on this flag and not on the call itself: the visit before used the same
    // ComeCustomer call without it and left customCd at 0.
    orders->isAdAchive[0] = true;  // as the call screen marks it
    world.Step(6);
    orders->customerBoat->customer->stage = Customer::kWalkingBack;
    orders->customerBoat->DoLeave();
    world.Step(5.5f);
    EXPECT_NEAR(orders->customCd, 30, 1);
    // Outlasts the 30 seconds, and the lock must stop at exactly 0 and not run below it.
    world.Step(31);
    EXPECT_EQ(orders->customCd, 0.f);
}

TEST_F(CountdownTest, ANewVisitStartsEmptyHandedSoASaveDuringTheRideBringsTheNewOrder) {
    orders->customerBoat->customer->goods = 7;  // left over from the last visit
    // The old goods must be cleared at the call and not at the landing, because a save can fall
    // between the two and would carry the 7 into the new order.
    orders->ComeCustomer(false);
    EXPECT_EQ(customer().goods, 0);
    ASSERT_TRUE(SaveManager::Instance()->SaveData());
    Reopen();
    EXPECT_EQ(orders->customState, OrderManager::kPresent);
    EXPECT_EQ(customer().goods, 0);
    EXPECT_EQ(customer().goodsMax, Customer::kMinOrder) << "an empty warehouse: the smallest order";
}

}  // namespace

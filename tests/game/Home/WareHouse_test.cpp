/*
 * Drives a real warehouse station through storing, serving, theft and dismissal, and checks its
 * stock, slots, bubble, digits and customers after stepping simulated time. The fixture's Build
 * has to run first, because it creates the managers and fills the pool, house and trush pointers
 * that the helpers use. A test then seeds stock with GenerateRaw, which restores it at once, or
 * with Deposit, which lets a token fly in, and adds customers, carriers or a thief. The
 * parameterised suites derive from the same fixture and feed it tables of cases. Checks made
 * before the next step see what a call changed immediately, and checks after it see what the ticks
 * did.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Home/Cashier.h"
#include "Home/Customer.h"
#include "Home/Gains.h"
#include "Home/HomeTrigger.h"
#include "Home/IslandRoster.h"
#include "Home/ProductWareHouse.h"
#include "Home/SlimeThief.h"
#include "Home/Worker.h"
#include "Managers/BuildManager.h"
#include "Managers/HomeManager.h"
#include "Managers/ObjectPoolManager.h"
#include "Managers/PartnerManager.h"
#include "Scenes/GainsPrefab.h"
#include "Scenes/IslandLayout.h"
#include "Scenes/WareHouseStation.h"
#include "UI/WareBubble.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneObjects.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Shape.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "support/NavTestSupport.h"
#include "support/World.h"

namespace {

using engine::Vector3;

// The defaults give the first island in season 0 with a level 0 partner, so a test names only the
// setting it changes, as in Build({.circulate = 2}).
struct Island {
    int circulate = 0;
    int season = 0;
    int warePartnerLevel = 0;
};

// The real warehouse station on a walkable island with the managers it reads, the pool of goods
// tokens and a trash can.
class WareHouseTest : public ::testing::Test {
protected:
    // The managers are created ahead of the station, so they exist by the time it is assembled.
    // The season is written with an offset of one: season 0 goes in as 1 and season 3 as 4, which
    // keeps the value non-zero and the season forced in every test.
    void Build(Island island = {}) {
        world.Build([&](engine::Scene&) {
            navtest::Ground(Vector3(0, 0, 0), 60, 60);
            engine::ui::WorldCanvas("WorldCanvas").Build(nullptr);
            // A non-zero season on the registry forces season - 1.
            engine::GameObject::Create("BuildManager")->AddComponent<BuildManager>()->season = island.season + 1;
            pool = engine::GameObject::Create("Pool")->AddComponent<ObjectPoolManager>();
            pool->prefabs = GainsPrefab::All();
            engine::GameObject::Create("HomeManager")->AddComponent<HomeManager>()->circulate = island.circulate;
            auto* partners = engine::GameObject::Create("PartnerManager")->AddComponent<PartnerManager>();
            // The level feeds the capacity: the cases below expect 36 at level 0 and 45 at level
            // 1.
            partners->GetPartnerByDuty(PartnerManager::kWareDuty)->level = island.warePartnerLevel;

            // Placement and station building get equal pieces; change the position or size in one
            // call and the other has to follow.
            engine::GameObject* o = island_layout::Place(Piece("WareHouse", {0, 0, 0}, {6, 3, 5}), nullptr);
            BuildWareHouseStation(o, Piece("WareHouse", {0, 0, 0}, {6, 3, 5}));
            house = o->GetComponent<ProductWareHouse>();
            // Stands apart from the warehouse and from where the carriers start, so a carrier gets
            // there only when a test warps it over.
            engine::GameObject* can = island_layout::Place(Piece("Trush", {12, 0, 12}, {1.5f, 1.5f, 1.5f}), nullptr);
            BuildTrushStation(can, Piece("Trush", {12, 0, 12}, {1.5f, 1.5f, 1.5f}));
            trush = can;
        });
    }

    static island_layout::LayoutPiece Piece(const char* name, std::vector<float> at, std::vector<float> size) {
        island_layout::LayoutPiece piece;
        piece.name = name;
        piece.kind = name;
        piece.position = std::move(at);
        piece.size = std::move(size);
        piece.seasonal = true;
        return piece;
    }

    // Takes the token from the pool, so the prefabs must already be set. The default position is
    // 12 units from the warehouse centre, outside the building.
    Gains* Token(GainsType type, Vector3 at = Vector3(0, 0, -12)) {
        return pool->GetObj(GainsPrefab::Template(type), at)->GetComponent<Gains>();
    }

    // A product carried in: booked at once, landed 0.2 s later.
    Gains* Deposit(GainsType type) {
        Gains* gains = Token(type);
        // Straight after this call the token is counted but not yet Stored. Tests that need it
        // landed step 0.3 s, which leaves a margin over the flight time.
        gains->WareInHouse();
        return gains;
    }

    // A customer already standing at its spot with its order open; its vehicle and the cashier
    // stand away from it.
    Customer* Waiting(GainsType kind, int wanted, Vector3 at = Vector3(0, 0, -4)) {
        // Only the first call makes a cashier; later customers in the same test share it. A
        // customer that is served or sent away heads for the cashier, so one has to exist.
        if (!engine::FindObjectOfType<Cashier>(true))
            engine::GameObject::Create("Cashier")->AddComponent<Cashier>()->transform()->set_position(Vector3(20, 0, 20));
        engine::GameObject* vehicle = engine::GameObject::Create("Vehicle");
        vehicle->transform()->set_position(Vector3(-20, 0, -20));
        engine::GameObject* o = engine::GameObject::Create("Customer", vehicle);
        o->transform()->set_position(at);
        auto* customer = o->AddComponent<Customer>();
        // Stage, kind and amount are set by hand in place of the walk and the ordering. The stage
        // decides whether the serving tick looks at the customer: tests that want the stock left
        // alone put it back to kIdle before stepping.
        customer->stage = Customer::kWaiting;
        customer->gainType = kind;
        customer->goodsMax = wanted;
        // Joins the line last, once the order is complete, so the warehouse does not see a
        // half-filled order.
        house->AddCustomer(customer);
        return customer;
    }

    // Builds a carrier that trigger zones can notice and an agent can move. Callers step a frame
    // after this before they hand it goods or warp it. It counts as an avatar unless the test
    // changes workerType.
    Worker* Carrier(Vector3 at) {
        engine::GameObject* o = engine::GameObject::Create("Avatar");
        o->set_tag("Player");
        o->transform()->set_position(at);
        o->AddComponent<engine::NavMeshAgent>();
        o->AddComponent<engine::SphereCollider>()->radius = 0.4f;
        o->AddComponent<engine::Rigidbody>()->isKinematic = true;
        auto* worker = o->AddComponent<Worker>();
        worker->bagNode = engine::GameObject::Create("Bag", o)->transform();
        return worker;
    }

    // Has no agent or collider, because the tests call StealStorage on it directly. The bag node
    // is needed: a stolen token is parented to it.
    SlimeThief* Thief() {
        engine::GameObject* o = engine::GameObject::Create("Thief");
        o->transform()->set_position(Vector3(6, 0, -6));
        auto* thief = o->AddComponent<SlimeThief>();
        thief->bagNode = engine::GameObject::Create("Bag", o)->transform();
        return thief;
    }

    // Slot numbers in list order. The list has no empty entries, so a hole shows only as a jump in
    // the numbers: 0, 2 means slot 1 is free.
    std::vector<int> Slots() const {
        std::vector<int> slots;
        for (const auto& g : house->storageList) slots.push_back(g->index);
        return slots;
    }

    // GenerateRaw takes kinds as plain ints, the same form in which SaveMeta returns them.
    static std::vector<int> Kinds(int count, GainsType kind) { return std::vector<int>(count, static_cast<int>(kind)); }

    // Reads as stored over capacity, such as 2/36, or as Full once the capacity is reached.
    std::string BubbleText() const { return house->wareBubble->txt->text(); }

    // Declared ahead of the pointers, which own nothing and stay null until Build fills them.
    test::World world;
    ObjectPoolManager* pool = nullptr;
    ProductWareHouse* house = nullptr;
    engine::GameObject* trush = nullptr;
};

// ---- what the island stores ----

struct KindsCase {
    const char* name;
    int circulate;
    // The order matters: a kind's position here is also its index into icons and gainNodes.
    std::vector<GainsType> kinds;
    // Lets the test framework print the case name in a failure instead of the raw bytes of the
    // struct. The other case structs do the same.
    friend void PrintTo(const KindsCase& c, std::ostream* os) { *os << c.name; }
};

class WareHouseKindsTest : public WareHouseTest, public ::testing::WithParamInterface<KindsCase> {};

TEST_P(WareHouseKindsTest, IslandNumberChoosesTheKindsTheirIconsAndTheSpots) {
    const KindsCase& c = GetParam();
    Build({.circulate = c.circulate});
    // Gives the new station a frame to set itself up before its state is read.
    world.StepFrames(1);
    EXPECT_EQ(house->storageTypes, c.kinds);
    for (int k = 0; k < ProductWareHouse::kKinds; ++k) {
        const bool stored = k < static_cast<int>(c.kinds.size());
        // The first child of an icon is its lock, so it is active exactly when the island does not
        // store that kind.
        EXPECT_EQ(house->icons[k]->GetChild(0)->activeSelf(), !stored) << "lock of kind " << k;
        EXPECT_FALSE(house->gainNodes[k]->activeSelf()) << "nothing stored of kind " << k;
    }
    // Spots 0 and 1 always; one more spot per kind beyond the first.
    ASSERT_EQ(house->uiSets.size(), 4u);
    // With one kind the limit is max(1, 1) = 1, so spots 0 and 1 show. With three kinds it is 3
    // and all four show.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(house->uiSets[i]->activeSelf(), i <= std::max<int>(1, static_cast<int>(c.kinds.size()))) << "spot " << i;
    }
}

// The cases sit on both sides of each change: one kind at 0 and 1, two at 2 and 4, three at 5 and
// 9.
INSTANTIATE_TEST_SUITE_P(WareHouseIslands, WareHouseKindsTest,
                         ::testing::Values(KindsCase{"First", 0, {GainsType::Gain3}},
                                           KindsCase{"Second", 1, {GainsType::Gain3}},
                                           KindsCase{"Third", 2, {GainsType::Gain3, GainsType::Gain4}},
                                           KindsCase{"Fifth", 4, {GainsType::Gain3, GainsType::Gain4}},
                                           KindsCase{"Sixth", 5, {GainsType::Gain3, GainsType::Gain4, GainsType::Gain5}},
                                           KindsCase{"Tenth", 9, {GainsType::Gain3, GainsType::Gain4, GainsType::Gain5}}),
                         [](const auto& info) { return info.param.name; });

struct ZoneCase {
    const char* name;
    int circulate;
    GainsType carried;
    bool registers;
    friend void PrintTo(const ZoneCase& c, std::ostream* os) { *os << c.name; }
};

class WareHouseZoneTest : public WareHouseTest, public ::testing::WithParamInterface<ZoneCase> {};

// The refusal is checked at two levels: the worker is not listed in the zone at all, and its token
// stays in the bag.
TEST_P(WareHouseZoneTest, InputZoneTakesOnlyTheKindsOfTheIsland) {
    const ZoneCase& c = GetParam();
    Build({.circulate = c.circulate});
    world.StepFrames(1);
    Worker* avatar = Carrier(Vector3(-10, 0, -10));
    world.StepFrames(1);
    // The goods are handed over while the carrier is still outside, so it enters the zone already
    // loaded.
    Token(c.carried, Vector3(-10, 0, -10))->GenerateInWorker(avatar);
    // Warping skips the walk, so the test depends on the zone and not on path finding or walking
    // speed.
    avatar->agent->Warp(house->triggerIn()->transform()->position());
    world.StepFrames(2);
    EXPECT_EQ(house->triggerIn()->workers.size(), c.registers ? 1u : 0u);
    world.Step(0.5f);
    EXPECT_EQ(house->GetStorageCount(c.carried), c.registers ? 1 : 0);
    // The bag is empty exactly when the zone took the worker in; a refused token must neither be
    // stored nor vanish.
    EXPECT_EQ(avatar->gainsList.empty(), c.registers);
}

// Gain4 is refused at 0 and 1 and accepted from 2. Gain2 is refused even at 9, where all three
// storable kinds are open.
INSTANTIATE_TEST_SUITE_P(WareHouseKinds, WareHouseZoneTest,
                         ::testing::Values(ZoneCase{"Gain3OnTheFirstIsland", 0, GainsType::Gain3, true},
                                           ZoneCase{"Gain4OnTheFirstIsland", 0, GainsType::Gain4, false},
                                           ZoneCase{"Gain4OnTheSecondIsland", 1, GainsType::Gain4, false},
                                           ZoneCase{"Gain4OnTheThirdIsland", 2, GainsType::Gain4, true},
                                           ZoneCase{"Gain5OnTheThirdIsland", 2, GainsType::Gain5, false},
                                           ZoneCase{"RawGoodsNever", 9, GainsType::Gain2, false}),
                         [](const auto& info) { return info.param.name; });

// Covers two workers sharing one input zone. Only the active one stores, so an avatar that stays
// active with an empty bag would block the robot for as long as it stood there.
TEST_F(WareHouseTest, AnAvatarWithNothingToStoreStepsAsideSoTheRobotBehindItStoresAtOnce) {
    Build();
    world.StepFrames(1);
    Worker* avatar = Carrier(Vector3(-10, 0, -10));
    Worker* robot = Carrier(Vector3(10, 0, -10));
    // This is what makes the second carrier a robot; both are otherwise built the same way.
    robot->workerType = WorkerType::Factory;
    world.StepFrames(1);
    Token(GainsType::Gain3, Vector3(-10, 0, -10))->GenerateInWorker(avatar);
    Token(GainsType::Gain3, Vector3(10, 0, -10))->GenerateInWorker(robot);
    const Vector3 zone = house->triggerIn()->transform()->position();
    avatar->agent->Warp(zone);
    // The avatar gets frames to itself so that it is registered and active before the robot
    // arrives. Moving both at once would leave the active worker open.
    world.StepFrames(2);
    robot->agent->Warp(zone + Vector3(0, 0, 0.5f));
    world.StepFrames(2);
    // Both are listed, but only the avatar holds the turn.
    ASSERT_EQ(house->triggerIn()->workers.size(), 2u);
    ASSERT_TRUE(house->triggerIn()->IsActive(avatar));

    // The avatar's one token goes in; with nothing left to store it gives way.
    world.Step(0.2f);
    EXPECT_TRUE(avatar->gainsList.empty());
    // The avatar has not moved, so it gives up its turn while still standing in the zone.
    EXPECT_FALSE(house->triggerIn()->IsActive(avatar));
    // Another 0.2 s is enough only if the turn passes on without a wait for the avatar to leave.
    world.Step(0.2f);
    EXPECT_TRUE(robot->gainsList.empty());
    EXPECT_EQ(house->GetStorageCount(GainsType::Gain3), 2);
}

// ---- capacity and the fill bubble ----

struct CapacityCase {
    const char* name;
    int partnerLevel;
    int stored;
    int capacity;
    bool full;
    friend void PrintTo(const CapacityCase& c, std::ostream* os) { *os << c.name; }
};

class WareHouseCapacityTest : public WareHouseTest, public ::testing::WithParamInterface<CapacityCase> {};

// The stock is restored before any frame has run, as when a save is loaded, and the half second
// then lets the bubble settle.
TEST_P(WareHouseCapacityTest, RestoredStockShowsFullOnlyAtTheCapacity) {
    const CapacityCase& c = GetParam();
    Build({.warePartnerLevel = c.partnerLevel});
    house->GenerateRaw(Kinds(c.stored, GainsType::Gain3));
    world.Step(0.5f);
    EXPECT_EQ(house->GetCapacity(), c.capacity);
    EXPECT_EQ(house->IsFull(), c.full);
    EXPECT_EQ(house->GetGap(), c.capacity - c.stored);
    if (c.full) {
        EXPECT_EQ(BubbleText(), "Full");
        EXPECT_EQ(house->wareBubble->state, WareBubble::Shown);
    } else {
        // Anything short of the capacity leaves the bubble hidden after a restore, even 35 of 36.
        EXPECT_EQ(house->wareBubble->state, WareBubble::Hidden);
    }
}

// The same 36 tokens are full at level 0 but leave a gap of 45 - 36 = 9 at level 1.
INSTANTIATE_TEST_SUITE_P(WareHouseStock, WareHouseCapacityTest,
                         ::testing::Values(CapacityCase{"ExactlyFull", 0, 36, 36, true},
                                           CapacityCase{"OneShort", 0, 35, 36, false},
                                           CapacityCase{"Empty", 0, 0, 36, false},
                                           CapacityCase{"PartnerRaisesIt", 1, 36, 45, false},
                                           CapacityCase{"FullWithPartner", 1, 45, 45, true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(WareHouseTest, DepositsCountInTheBubbleFromTheMomentTheyAreBooked) {
    Build();
    world.StepFrames(1);
    Deposit(GainsType::Gain3);
    Deposit(GainsType::Gain3);
    // No time has passed since the deposits, so both tokens are still in flight and already count.
    EXPECT_EQ(BubbleText(), "2/36");
    EXPECT_EQ(house->GetStorageCount(), 2);
    world.Step(0.3f);
    for (const auto& g : house->storageList) {
        EXPECT_EQ(g->state(), GainsState::Stored);
        // Stored tokens stay alive as children of the station but are scaled to nothing; the
        // digits show the stock instead.
        EXPECT_EQ(g->transform()->localScale(), Vector3::zero());
        EXPECT_EQ(g->transform()->parent(), house->transform());
    }
}

// ---- slots ----

TEST_F(WareHouseTest, TakingFromTheMiddleLeavesAHoleTheNextDepositFills) {
    Build({.circulate = 2});
    world.StepFrames(1);
    Deposit(GainsType::Gain3);
    Gains* middle = Deposit(GainsType::Gain4);
    Deposit(GainsType::Gain3);
    world.Step(0.3f);
    ASSERT_EQ(Slots(), (std::vector<int>{0, 1, 2}));

    // Only the middle token is Gain4, so serving this order has to take it from between the other
    // two.
    Waiting(GainsType::Gain4, 1);
    world.Step(0.2f);
    EXPECT_EQ(house->GetStorageCount(GainsType::Gain4), 0);
    // The remaining tokens keep their slots; nothing moves down to close the gap.
    EXPECT_EQ(Slots(), (std::vector<int>{0, 2}));
    EXPECT_NE(middle->state(), GainsState::Stored);

    Gains* refill = Deposit(GainsType::Gain3);
    EXPECT_EQ(refill->index, 1);
    EXPECT_EQ(Slots(), (std::vector<int>{0, 1, 2}));
    // The refill goes into the list at its slot's place and is not appended, so list order and
    // slot order stay the same.
    EXPECT_EQ(house->storageList[1].get(), refill);
    Gains* next = Deposit(GainsType::Gain3);
    // With the hole filled, slots 0 to 2 are taken and the next token gets a new one at the end.
    EXPECT_EQ(next->index, 3);
    EXPECT_EQ(house->SaveMeta().gainTypes, (std::vector<int>(4, static_cast<int>(GainsType::Gain3))));
}

TEST_F(WareHouseTest, SavedKindsComeBackInTheirOrderHidden) {
    // These are the numeric values of GainsType. The value 3 is Gain4, which is why two of them
    // are counted below.
    const std::vector<int> saved{2, 3, 3, 2, 4};
    Build({.circulate = 5});
    house->GenerateRaw(saved);
    world.StepFrames(1);
    // The saved order must survive a round trip, since a token's place in the list is also its
    // slot.
    EXPECT_EQ(house->SaveMeta().gainTypes, saved);
    EXPECT_EQ(Slots(), (std::vector<int>{0, 1, 2, 3, 4}));
    for (const auto& g : house->storageList) {
        EXPECT_EQ(g->state(), GainsState::Stored);
        EXPECT_EQ(g->transform()->localScale(), Vector3::zero());
    }
    EXPECT_EQ(house->GetStorageCount(GainsType::Gain4), 2);
    // Gain4 is the second kind this island stores, so its spot is at index 1.
    EXPECT_TRUE(house->gainNodes[1]->activeSelf());
}

// ---- the digits ----

struct DigitsCase {
    const char* name;
    int stored;
    // The digits shown, most significant first, with their local x.
    std::vector<std::pair<std::string, float>> digits;
    friend void PrintTo(const DigitsCase& c, std::ostream* os) { *os << c.name; }
};

class WareHouseDigitsTest : public WareHouseTest, public ::testing::WithParamInterface<DigitsCase> {};

// Covers how many digits are used, what they read and where they sit, for the first kind's spot.
TEST_P(WareHouseDigitsTest, StockReadsInUpToThreeDigitsOverItsSpot) {
    const DigitsCase& c = GetParam();
    Build();
    house->GenerateRaw(Kinds(c.stored, GainsType::Gain3));
    world.StepFrames(1);
    EXPECT_EQ(house->gainNodes[0]->activeSelf(), c.stored > 0);
    // With no stock the whole spot is hidden, so the state of its digits does not matter.
    if (c.stored == 0) return;
    for (int j = 0; j < ProductWareHouse::kDigits; ++j) {
        // The digits of all kinds lie in one flat list, kDigits per kind. The first kind starts at
        // 0 and the second at kDigits.
        engine::Shape* digit = house->nums[j].get();
        const bool shown = j < static_cast<int>(c.digits.size());
        ASSERT_EQ(digit->gameObject()->activeSelf(), shown) << "digit " << j;
        if (!shown) continue;
        EXPECT_EQ(digit->label, c.digits[j].first) << "digit " << j;
        EXPECT_EQ(digit->transform()->localPosition(), Vector3(c.digits[j].second, 0, 0)) << "digit " << j;
    }
}

// The most significant digit has the largest x. Two digits sit at 0.13 and -0.13, three at 0.27, 0
// and -0.27, so the number stays centred. A stock of 1040 reads 999. Restoring is not held to the
// capacity of 36, which is how these large counts get in.
INSTANTIATE_TEST_SUITE_P(WareHouseCounts, WareHouseDigitsTest,
                         ::testing::Values(DigitsCase{"None", 0, {}},
                                           DigitsCase{"One", 7, {{"7", 0.f}}},
                                           DigitsCase{"Two", 42, {{"4", 0.13f}, {"2", -0.13f}}},
                                           DigitsCase{"TenAndAZero", 10, {{"1", 0.13f}, {"0", -0.13f}}},
                                           DigitsCase{"Three", 305, {{"3", 0.27f}, {"0", 0.f}, {"5", -0.27f}}},
                                           DigitsCase{"AtTheCap", 999, {{"9", 0.27f}, {"9", 0.f}, {"9", -0.27f}}},
                                           DigitsCase{"OverTheCap", 1040, {{"9", 0.27f}, {"9", 0.f}, {"9", -0.27f}}}),
                         [](const auto& info) { return info.param.name; });

TEST_F(WareHouseTest, TakingTheLastTokenOfAKindHidesItsSpotAndTheDigitsFollowTheStock) {
    Build({.circulate = 2});
    // One Gain3 and ten Gain4, so a single sale empties the first spot and two sales take the
    // second from two digits to one.
    house->GenerateRaw({2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3});
    world.StepFrames(1);
    ASSERT_EQ(house->nums[ProductWareHouse::kDigits].get()->label, "1");  // 10 Gain4
    Waiting(GainsType::Gain3, 1);
    Waiting(GainsType::Gain4, 2);
    // Three tokens leave at one per 0.1 s tick, so half a second covers all of them.
    world.Step(0.5f);
    EXPECT_FALSE(house->gainNodes[0]->activeSelf());
    // Ten less two is 8. The lone digit moves into the first position, and the second, which
    // showed the zero, is hidden.
    EXPECT_EQ(house->nums[ProductWareHouse::kDigits].get()->label, "8");
    EXPECT_FALSE(house->nums[ProductWareHouse::kDigits + 1]->gameObject()->activeSelf());
}

// ---- serving ----

TEST_F(WareHouseTest, FirstServableCustomerGetsTheTokenAndTheNextWaitsForTheNextTick) {
    Build({.circulate = 2});
    house->GenerateRaw({2, 3});
    world.StepFrames(1);
    // Stands at the head of the line with an order the stock cannot meet, to show that it does not
    // hold up those behind it.
    Customer* unservable = Waiting(GainsType::Gain5, 2);
    Customer* first = Waiting(GainsType::Gain4, 1);
    Customer* second = Waiting(GainsType::Gain3, 1);

    int firstFrame = -1;
    int secondFrame = -1;
    for (int frame = 0; frame < 30 && secondFrame < 0; ++frame) {
        world.StepFrames(1);
        // firstFrame is updated only after this check. On the frame of the first hand-out the
        // limit is therefore still 1, and two tokens given in the same tick would add up to 2 and
        // fail. From the next frame on the limit is 2.
        EXPECT_LE(first->goods + second->goods, 1 + (firstFrame >= 0 ? 1 : 0)) << "two tokens in one tick";
        if (firstFrame < 0 && first->goods == 1) firstFrame = frame;
        if (secondFrame < 0 && second->goods == 1) secondFrame = frame;
    }
    ASSERT_GE(firstFrame, 0);
    ASSERT_GE(secondFrame, 0);
    EXPECT_LT(firstFrame, secondFrame);
    // One tick is 0.1 s: three or four frames of 1/30 s.
    EXPECT_GE(secondFrame - firstFrame, 3);
    EXPECT_LE(secondFrame - firstFrame, 4);
    // Being passed over changes nothing for this customer: it keeps its order and goes on waiting.
    EXPECT_EQ(unservable->goods, 0);
    EXPECT_EQ(unservable->stage, Customer::kWaiting);
}

// Five tokens meet orders for three and four, so the first order completes and the second is left
// two short.
TEST_F(WareHouseTest, CustomerServedInFullLeavesTheWarehouse) {
    Build();
    house->GenerateRaw(Kinds(5, GainsType::Gain3));
    world.StepFrames(1);
    Customer* buyer = Waiting(GainsType::Gain3, 3);
    Customer* behind = Waiting(GainsType::Gain3, 4);
    // Five tokens at one per 0.1 s tick take about 0.5 s.
    world.Step(0.6f);
    EXPECT_EQ(buyer->goods, 3);
    EXPECT_EQ(buyer->stage, Customer::kWalkingToCashier);
    // The buyer leaves the line as soon as its order is complete, while the one behind stays with
    // 2 of its 4.
    ASSERT_EQ(house->customers.size(), 1u);
    EXPECT_EQ(house->customers[0].get(), behind);
    EXPECT_EQ(behind->goods, 2);
    EXPECT_EQ(house->GetStorageCount(), 0);
    EXPECT_EQ(BubbleText(), "0/36");
}

TEST_F(WareHouseTest, TokensStillFlyingInAreNeitherHandedOutNorStolen) {
    Build();
    house->GenerateRaw(Kinds(2, GainsType::Gain3));
    world.StepFrames(1);
    // The later of the two restored tokens, and so the last one in the list that has landed.
    Gains* landed = house->storageList[1].get();
    Gains* flying = Deposit(GainsType::Gain3);

    // Not waiting yet, so only direct hand-outs reach it.
    Customer* customer = Waiting(GainsType::Gain3, 5);
    customer->stage = Customer::kIdle;
    // Nothing is handed out although two landed tokens lie in stock: the last token of the kind is
    // still flying, and an earlier one is not given in its place.
    house->TakeOutStorage(customer);
    EXPECT_EQ(customer->goods, 0);
    EXPECT_EQ(house->GetStorageCount(), 3);

    SlimeThief* thief = Thief();
    house->StealStorage(thief);
    // Stealing differs from serving here: it passes over the flying token and takes the last
    // landed one.
    EXPECT_EQ(thief->gain.get(), landed);
    EXPECT_EQ(house->GetStorageCount(), 2);
    EXPECT_EQ(house->GetLastGain(GainsType::Gain3), flying);
    // The theft shows in the bubble and the digit at once, with no step in between.
    EXPECT_EQ(BubbleText(), "2/36");
    EXPECT_EQ(house->nums[0]->label, "2");

    world.Step(0.3f);
    // The token has landed by now, so the same call that gave nothing before hands it over and
    // leaves only the first token.
    house->TakeOutStorage(customer);
    EXPECT_EQ(customer->goods, 1);
    EXPECT_EQ(house->GetLastGain(GainsType::Gain3), house->storageList[0].get());
    // The stolen token rides on the thief's bag.
    EXPECT_EQ(landed->state(), GainsState::Carried);
    EXPECT_EQ(landed->transform()->parent(), thief->bagNode.get());
    EXPECT_EQ(landed->transform()->localPosition(), Vector3::zero());
}

TEST_F(WareHouseTest, NothingToStealFromAnEmptyWarehouse) {
    Build();
    world.StepFrames(1);
    SlimeThief* thief = Thief();
    house->StealStorage(thief);
    EXPECT_FALSE(thief->gain);
    Deposit(GainsType::Gain3);
    // One token is booked, so the stock is not zero, but it has not landed. The thief must still
    // leave with nothing and the count must not drop.
    house->StealStorage(thief);
    EXPECT_FALSE(thief->gain);
    EXPECT_EQ(house->GetStorageCount(), 1);
}

// ---- customers it cannot serve ----

TEST_F(WareHouseTest, FillingUpSendsAwayTheCustomerItsStockCannotComplete) {
    Build({.circulate = 2});
    // With the two Gain4 added this makes 34 tokens, two short of the capacity of 36.
    std::vector<int> stock = Kinds(32, GainsType::Gain3);
    stock.push_back(static_cast<int>(GainsType::Gain4));
    stock.push_back(static_cast<int>(GainsType::Gain4));
    house->GenerateRaw(stock);
    world.StepFrames(1);
    Customer* wantsFive = Waiting(GainsType::Gain4, 5);
    Customer* wantsThree = Waiting(GainsType::Gain3, 3, Vector3(2, 0, -4));
    // Not at their spots yet, so the stock stays put.
    wantsThree->stage = Customer::kIdle;
    // In the waiting stage both would start draining the stock, and it would never reach the
    // capacity.
    wantsFive->stage = Customer::kIdle;

    Deposit(GainsType::Gain3);
    // At 35 of 36 nobody is sent away yet; the clearing happens only when the last place is
    // filled.
    ASSERT_EQ(house->customers.size(), 2u);
    Deposit(GainsType::Gain3);
    EXPECT_TRUE(house->IsFull());
    ASSERT_EQ(house->customers.size(), 1u);
    // Its three Gain3 are covered by the 34 in stock, while the other wants five Gain4 and there
    // are two.
    EXPECT_EQ(house->customers[0].get(), wantsThree);
    // A customer sent away goes through this stage just like one that was served, so the stage
    // alone does not tell the two apart.
    EXPECT_EQ(wantsFive->stage, Customer::kWalkingToCashier);
    // It pauses a second, then walks back.
    world.Step(1.2f);
    EXPECT_EQ(wantsFive->stage, Customer::kWalkingBack);
}

// The stock is three Gain4. The last customer wants a Gain3 and goes, the middle one is covered by
// 3 of 3 and stays, and the first has only 3 of 5 and goes. Removals on both sides of the one that
// stays would expose a slip in the indexes.
TEST_F(WareHouseTest, DeadCustomerCheckGoesFromTheLastCustomerToTheFirst) {
    Build({.circulate = 2});
    house->GenerateRaw(Kinds(3, GainsType::Gain4));
    world.StepFrames(1);
    Customer* a = Waiting(GainsType::Gain4, 5);
    Customer* b = Waiting(GainsType::Gain4, 3);
    Customer* c = Waiting(GainsType::Gain3, 1);
    for (Customer* customer : {a, b, c}) customer->stage = Customer::kIdle;
    house->CheckDeadCustomer();
    ASSERT_EQ(house->customers.size(), 1u);
    EXPECT_EQ(house->customers[0].get(), b);
}

// ---- customers taking spots ----

TEST_F(WareHouseTest, ArrivingCustomersTakeTheLowestFreeSpot) {
    Build();
    world.StepFrames(1);
    std::vector<Customer*> arrivals;
    for (int i = 0; i < 4; ++i) {
        auto* customer = engine::GameObject::Create("Customer")->AddComponent<Customer>();
        // No frame runs between arrivals, so a spot must count as taken as soon as Init returns.
        customer->Init(0, true);
        arrivals.push_back(customer);
    }
    EXPECT_EQ(arrivals[0]->wareIndex, 0);
    EXPECT_EQ(arrivals[1]->wareIndex, 1);
    EXPECT_EQ(arrivals[2]->wareIndex, 2);
    // A value of -1 means no spot. The customer is still in the warehouse's line, which is why
    // four are counted below.
    EXPECT_EQ(arrivals[3]->wareIndex, -1);
    // A customer's index is one less than its place in uiSets: index 1 stands at uiSets[2], and
    // index 0 at uiSets[1].
    EXPECT_EQ(arrivals[1]->targetPos, house->uiSets[2]->transform()->position());
    // With every spot held the fourth waits where it stands.
    EXPECT_EQ(arrivals[3]->targetPos, arrivals[3]->transform()->position());
    EXPECT_EQ(house->customers.size(), 4u);

    // Cancelling frees index 0 while 1 and 2 stay held, so the next arrival gets the freed one and
    // not a higher number.
    arrivals[0]->CancelOrder();
    auto* late = engine::GameObject::Create("Customer")->AddComponent<Customer>();
    late->Init(0, true);
    EXPECT_EQ(late->wareIndex, 0);
}

// Follows one customer from its arrival to the cashier's queue, with its own agent and none of the
// shortcuts of the Waiting helper.
TEST_F(WareHouseTest, CustomerWalksToItsSpotOrdersFromTheStockAndIsServed) {
    Build();
    house->GenerateRaw(Kinds(3, GainsType::Gain3));
    world.StepFrames(1);
    engine::GameObject* o = engine::GameObject::Create("Customer");
    o->transform()->set_position(Vector3(10, 0, -16));
    o->AddComponent<engine::NavMeshAgent>();
    auto* customer = o->AddComponent<Customer>();
    auto* cashier = engine::GameObject::Create("Cashier")->AddComponent<Cashier>();
    cashier->transform()->set_position(Vector3(2.25f, 0, -9.75f));
    // Lies 3.75 along x and -0.25 along z from the cashier, so moving the cashier means changing
    // this point as well.
    const Vector3 queueHead(6, 0, -10);
    // Whoever brings it chooses its order first.
    customer->CreateRequire();
    customer->Init(0, true);
    // At 30 frames a second this allows 12 seconds of walking, so a stuck customer fails the check
    // below instead of hanging the run.
    for (int frame = 0; frame < 30 * 12 && customer->stage != Customer::kWaiting; ++frame) world.StepFrames(1);
    ASSERT_EQ(customer->stage, Customer::kWaiting);
    EXPECT_LT(Vector3::Distance(o->transform()->position(), house->uiSets[1]->transform()->position()), 0.3f);
    EXPECT_EQ(customer->gainType, GainsType::Gain3);
    // The order equals the stock of three, so it can be served in full without further deposits.
    EXPECT_EQ(customer->goodsMax, 3);

    world.Step(0.8f);
    EXPECT_EQ(customer->goods, 3);
    EXPECT_TRUE(house->customers.empty());
    for (int frame = 0; frame < 30 * 12 && customer->stage != Customer::kInQueue; ++frame) world.StepFrames(1);
    EXPECT_EQ(customer->stage, Customer::kInQueue);
    EXPECT_LT(Vector3::Distance(o->transform()->position(), queueHead), 0.3f);
    EXPECT_EQ(cashier->customers.size(), 1u);
}

struct OrderCase {
    const char* name;
    int stock;
    int wanted;
    friend void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }
};

class WareHouseOrderTest : public WareHouseTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(WareHouseOrderTest, BoatCustomerOrdersWhatIsInStockWithinItsCap) {
    const OrderCase& c = GetParam();
    Build();
    house->GenerateRaw(Kinds(c.stock, GainsType::Gain3));
    world.StepFrames(1);
    auto* customer = engine::GameObject::Create("Customer")->AddComponent<Customer>();
    // Starts at 0 so that the amount checked below can only have come from ShowRequire.
    customer->goodsMax = 0;
    customer->ShowRequire();
    EXPECT_EQ(customer->gainType, GainsType::Gain3);
    EXPECT_EQ(customer->goodsMax, c.wanted);
}

// The order is the stock held within 2 to 30: 0 and 1 are raised to 2, 17 is kept and 40 is cut to
// 30.
INSTANTIATE_TEST_SUITE_P(WareHouseOrders, WareHouseOrderTest,
                         ::testing::Values(OrderCase{"NothingStored", 0, 2}, OrderCase{"OneStored", 1, 2},
                                           OrderCase{"SomeStored", 17, 17}, OrderCase{"MoreThanTheCap", 40, 30}),
                         [](const auto& info) { return info.param.name; });

// ---- the station in its seasons, and the trash can ----

class WareHouseStationSeasonTest : public WareHouseTest, public ::testing::WithParamInterface<int> {};

TEST_P(WareHouseStationSeasonTest, OnlyTheSeasonsLookShowsAndTheCanWearsSnowInWinter) {
    const int season = GetParam();
    Build({.season = season});
    world.StepFrames(1);
    // The checks below use the season number as a child index, so the body must have exactly one
    // child per season, in season order.
    ASSERT_EQ(house->body->childCount(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(house->body->GetChild(i)->activeSelf(), i == season) << "look " << i;
    // The nested first child of the can is its snow, the only part of it checked against the
    // season.
    EXPECT_EQ(trush->GetChild(0)->GetChild(0)->activeSelf(), season == BuildManager::kSnowSeason);
}

INSTANTIATE_TEST_SUITE_P(WareHouseSeasons, WareHouseStationSeasonTest, ::testing::Values(0, 1, 2, 3));

TEST_F(WareHouseTest, StationsListThemselvesAndACarrierThrowsItsGoodsInTheCan) {
    Build();
    world.StepFrames(1);
    // The roster keeps the warehouse as its component but the can only as a transform.
    EXPECT_EQ(IslandRoster::Current().wareHouse.get(), house);
    EXPECT_EQ(IslandRoster::Current().trush.get(), trush->transform());

    Worker* avatar = Carrier(Vector3(-10, 0, -10));
    world.StepFrames(1);
    Gains* a = Token(GainsType::Gain1);
    // The first island's warehouse stores neither of these kinds, yet the can takes both.
    Gains* b = Token(GainsType::Gain4);
    a->GenerateInWorker(avatar);
    b->GenerateInWorker(avatar);
    // The second child of the can is the zone that takes the goods.
    avatar->agent->Warp(trush->GetChild(1)->transform()->position());
    world.Step(1.f);
    EXPECT_TRUE(avatar->gainsList.empty());
    // Thrown tokens are switched off and not destroyed, so these pointers can still be read.
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_FALSE(b->gameObject()->activeSelf());
}

}  // namespace

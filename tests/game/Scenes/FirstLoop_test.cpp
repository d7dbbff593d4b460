// The island's first loop, played on the real home scene with the joystick: slimes into the bag,
// goods through two machines into the warehouse, pence into a construction site, and a reload
// that keeps it all.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Home/Builder.h"
#include "Home/Customer.h"
#include "Home/CustomerBoat.h"
#include "Home/DollPlayerController.h"
#include "Home/Gains.h"
#include "Home/HomeTrigger.h"
#include "Home/IslandRoster.h"
#include "Home/RefineMachine.h"
#include "Home/Slime.h"
#include "Home/WareHouse.h"
#include "Managers/HomeManager.h"
#include "Managers/OrderManager.h"
#include "Managers/SaveKeys.h"
#include "Managers/SaveManager.h"
#include "Managers/Storage.h"
#include "Scenes/SceneNames.h"
#include "engine/core/GameObject.h"
#include "support/GameSceneTest.h"
#include "support/JoystickPilot.h"

namespace {

using engine::BigDecimal;
using engine::Vector3;

// The island's machines in registry order: 0 and 1 make Gain2, 2 to 5 make Gain3.
constexpr int kFirstGain2 = 0;
constexpr int kSecondGain2 = 1;
constexpr int kFirstGain3 = 2;
constexpr int kSecondGain3 = 3;
constexpr int kMachines = 14;

MachineMeta Built(int speedLv) { return MachineMeta{1, 0, 0, 1, speedLv, 0, 0, ""}; }
MachineMeta Site(const char* paid) { return MachineMeta{0, 0, 0, 1, 1, 0, 0, paid}; }

class FirstLoopTest : public gametest::GameSceneTest {
protected:
    // A game past the tutorial with the first machine of each kind built and fast, the second
    // Gain3 machine a site nothing is paid into, and the second Gain2 machine a site half paid.
    void PrepareIsland() {
        engine::SaveStore& store = GameSaveStore();
        SaveKeys::guide.Save(store, GuideMeta{false, GuideMeta::kOver});
        SaveKeys::pence.Save(store, BigDecimal(600000));
        std::vector<SlimeMeta> slimes(IslandRoster::kSlimes, SlimeMeta{Slime::kAlive, 0, Slime::kFullHp});
        SaveKeys::slimeField.Save(store, SlimeFieldMeta{slimes});
        std::vector<MachineMeta> machines(kMachines, MachineMeta{-1, 0, 0, 1, 1, 0, 0, ""});
        machines[kFirstGain2] = Built(90);  // a 2.2-s cycle
        machines[kFirstGain3] = Built(85);  // a 3-s cycle
        machines[kSecondGain2] = Site("1234");
        machines[kSecondGain3] = Site("0");
        SaveKeys::machine.Save(store, SaveArray<MachineMeta>(machines));
    }

    // The scene as its creation and the save leave it, before its first frame.
    void OpenIsland() {
        Open(SceneNames::home);
        home = HomeManager::Instance();
        avatar = home->player.get();
        machines.clear();
        for (const auto& machine : IslandRoster::Current().refineMachines)
            machines.push_back(dynamic_cast<RefineMachine*>(machine.get()));
        ASSERT_EQ(machines.size(), static_cast<std::size_t>(kMachines));
        wareHouse = dynamic_cast<WareHouse*>(IslandRoster::Current().wareHouse.get());
        ASSERT_NE(avatar, nullptr);
        ASSERT_NE(wareHouse, nullptr);
        pilot.emplace(world, *avatar);
    }

    // The avatar's walk in through the gate.
    void WalkIn() { ASSERT_GT(StepUntil([&] { return !home->moveLock; }, 120), 0); }

    // The avatar walks into the zone and stands there until the condition holds; the frames it
    // stood, or -1 when it never got there or the condition never held.
    int StandIn(const engine::Transform* zone, const std::function<bool()>& done, int limit) {
        if (pilot->WalkTo(zone->position(), kZoneReach, kWalkFrames) < 0) return -1;
        return StepUntil(done, limit);
    }

    // Chases the nearest live slime until the bag holds `count` tokens.
    void Harvest(int count) {
        const auto nearest = [&]() -> std::optional<Vector3> {
            if (const Slime* slime = NearestSlime()) return slime->transform()->position();
            return std::nullopt;
        };
        const int frames = pilot->Chase(nearest, [&] { return Settled(avatar) >= count; }, 30 * 90);
        ASSERT_GE(frames, 0) << "the bag held " << avatar->gainsList.size();
        world.StepFrames(30);  // the last tokens land in the bag
    }

    Slime* NearestSlime() const {
        Slime* nearest = nullptr;
        for (const auto& slime : IslandRoster::Current().slimes) {
            if (!slime || slime->state != Slime::kAlive) continue;
            if (!nearest || Vector3::Distance(slime->transform()->position(), avatar->transform()->position()) <
                                Vector3::Distance(nearest->transform()->position(), avatar->transform()->position()))
                nearest = slime.get();
        }
        return nearest;
    }

    static int Settled(const Worker* worker) { return static_cast<int>(worker->gainsList.size()); }
    int Carried(GainsType type) const { return avatar->GetGainsCount(type); }
    static int SoldGain3() {
        const OrderManager* orders = OrderManager::Instance();
        const Customer* visitor = orders && orders->customerBoat ? orders->customerBoat->customer.get() : nullptr;
        return visitor && visitor->gainType == GainsType::Gain3 ? visitor->goods : 0;
    }

    std::vector<MachineMeta> MachineStates() const {
        std::vector<MachineMeta> states;
        for (const RefineMachine* machine : machines) states.push_back(machine->SaveMeta());
        return states;
    }

    // Close enough to a zone's centre to stand in it; a walk across the island fits in the frames.
    static constexpr float kZoneReach = 0.3f;
    static constexpr int kWalkFrames = 30 * 30;

    HomeManager* home = nullptr;
    DollPlayerController* avatar = nullptr;
    std::vector<RefineMachine*> machines;
    WareHouse* wareHouse = nullptr;
    std::optional<gametest::JoystickPilot> pilot;
};

TEST_F(FirstLoopTest, HarvestRefineStoreBuildAndReload) {
    PrepareIsland();
    OpenIsland();
    WalkIn();
    RefineMachine* gain2 = machines[kFirstGain2];
    RefineMachine* gain3 = machines[kFirstGain3];
    RefineMachine* site = machines[kSecondGain3];
    ASSERT_EQ(gain2->stage, 1);
    ASSERT_EQ(gain3->stage, 1);
    ASSERT_EQ(site->stage, 0);
    EXPECT_EQ(machines[kSecondGain2]->GetComponent<Builder>()->penceCollect, BigDecimal(1234));

    // Slimes into a full bag of raw goods.
    Harvest(avatar->bagMax);
    EXPECT_EQ(Carried(GainsType::Gain1), avatar->bagMax);

    // The first machine takes them all and works them into Gain2.
    const BigDecimal beforeMachines = home->pence;
    ASSERT_GT(StandIn(gain2->triggerIn()->transform(), [&] { return Carried(GainsType::Gain1) == 0; }, 30 * 10), 0);
    ASSERT_GT(StepUntil([&] { return gain2->ProduceCount() == avatar->bagMax; }, 30 * 60), 0);

    // Its products go into the Gain3 machine and come out as Gain3.
    ASSERT_GT(StandIn(gain2->triggerOut()->transform(), [&] { return Carried(GainsType::Gain2) == avatar->bagMax; },
                      30 * 10),
              0);
    ASSERT_GT(StandIn(gain3->triggerIn()->transform(), [&] { return Carried(GainsType::Gain2) == 0; }, 30 * 10), 0);
    ASSERT_GT(StepUntil([&] { return gain3->ProduceCount() == avatar->bagMax; }, 30 * 90), 0);

    // Every pence since the slimes came from the machines' products.
    EXPECT_EQ(gain2->producedCount, avatar->bagMax);
    EXPECT_EQ(gain3->producedCount, avatar->bagMax);
    EXPECT_EQ(home->pence - beforeMachines,
              gain2->ProductPay() * gain2->producedCount + gain3->ProductPay() * gain3->producedCount);

    // The Gain3 products go into the warehouse.
    ASSERT_GT(StandIn(gain3->triggerOut()->transform(), [&] { return Carried(GainsType::Gain3) == avatar->bagMax; },
                      30 * 10),
              0);
    ASSERT_GT(StandIn(wareHouse->triggerIn()->transform(), [&] { return avatar->gainsList.empty(); }, 30 * 10), 0);
    world.StepFrames(30);
    // The boat customer that came on its timer takes its order from them.
    EXPECT_EQ(wareHouse->GetStorageCount(GainsType::Gain3) + SoldGain3(), avatar->bagMax);

    // The avatar pays the second Gain3 machine's site in full; the machine is built and works.
    Builder* builder = site->GetComponent<Builder>();
    const BigDecimal price = builder->penceMax;
    const BigDecimal beforeBuild = home->pence;
    ASSERT_GE(beforeBuild, price);
    ASSERT_GT(StandIn(builder->trigger.get(), [&] { return site->stage == 1; }, 30 * 20), 0);
    EXPECT_EQ(builder->penceCollect, price);
    EXPECT_EQ(home->pence, beforeBuild - price);
    ASSERT_GT(StepUntil([&] { return !home->moveLock; }, 30 * 5), 0);
    Harvest(2);
    ASSERT_GT(StandIn(gain2->triggerIn()->transform(), [&] { return Carried(GainsType::Gain1) == 0; }, 30 * 10), 0);
    ASSERT_GT(StandIn(gain2->triggerOut()->transform(), [&] { return Carried(GainsType::Gain2) >= 2; }, 30 * 30), 0);
    ASSERT_GT(StandIn(site->triggerIn()->transform(), [&] { return site->isWorking; }, 30 * 10), 0);

    // Saved and reloaded, the island stands as it was left, a stack left on the first machine.
    Harvest(3);
    ASSERT_GT(StandIn(gain2->triggerIn()->transform(), [&] { return Carried(GainsType::Gain1) == 0; }, 30 * 10), 0);
    world.StepFrames(2);
    const std::vector<MachineMeta> machinesBefore = MachineStates();
    const std::vector<int> bagBefore = avatar->BagKinds();
    const WareHouseMeta wareBefore = wareHouse->SaveMeta();
    const BigDecimal penceBefore = home->pence;
    const BigDecimal halfPaid = machines[kSecondGain2]->GetComponent<Builder>()->penceCollect;
    ASSERT_TRUE(SaveManager::Instance()->SaveData());

    OpenIsland();
    EXPECT_EQ(MachineStates(), machinesBefore);
    EXPECT_EQ(wareHouse->SaveMeta(), wareBefore);
    EXPECT_EQ(home->pence, penceBefore);
    EXPECT_EQ(machines[kSecondGain2]->GetComponent<Builder>()->penceCollect, halfPaid);
    WalkIn();  // the bag comes back as the scene starts
    EXPECT_EQ(avatar->BagKinds(), bagBefore);
    EXPECT_EQ(machines[kSecondGain3]->stage, 1);
    EXPECT_TRUE(machines[kSecondGain3]->isWorking);
}

}  // namespace

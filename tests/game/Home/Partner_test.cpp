// Partner figures on the real island, spawned from their template where the partner collection
// places them: a machine partner patrols two points five apart in front of its machine and waits
// hidden while the machine is unbuilt; a service partner walks out of the traveler office; the
// farewell walks a figure to its spot and then off to the boat.
#include <gtest/gtest.h>

#include <functional>

#include "Home/FigureSpawner.h"
#include "Home/IslandRoster.h"
#include "Home/Partner.h"
#include "Home/RefineMachine.h"
#include "Home/Traveler.h"
#include "Home/TravelerOffice.h"
#include "Managers/BattleManager.h"
#include "Managers/BuildManager.h"
#include "Managers/HomeManager.h"
#include "Scenes/PartnerFigureStations.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "support/HomeIslandWorld.h"
#include "support/ReturningPlayer.h"

namespace {

using engine::Vector3;

constexpr int kFps = 30;
constexpr int kFirstMachineDuty = 2;
constexpr int kServiceDuty = 17;

class PartnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::SavePastTheTutorial();
        hometest::OpenIsland(world);
        world.Step(1.f);
    }
    RefineMachine& FirstMachine() {
        return *dynamic_cast<RefineMachine*>(IslandRoster::Current().refineMachines.front().get());
    }
    // A figure of `duty` spawned at `at` and set up.
    Partner& Spawn(int duty, Vector3 at) {
        engine::GameObject* figure = engine::Instantiate(PartnerFigures::Partner(), at, engine::Quaternion::identity());
        world.StepFrames(1);
        Partner* partner = figure->GetComponent<Partner>();
        partner->Init(duty);
        return *partner;
    }
    Vector3 At(const Partner& partner) const { return partner.transform()->position(); }
    // Steps until the figure has stopped after walking at least `least` from where it stood.
    Vector3 NextStop(const Partner& partner, float least) {
        const Vector3 from = At(partner);
        Vector3 last = from;
        for (int frame = 0; frame < 40 * kFps; ++frame) {
            world.StepFrames(1);
            const Vector3 now = At(partner);
            if (Vector3::Distance(now, from) >= least && Vector3::Distance(now, last) < 1e-5f) return now;
            last = now;
        }
        return Vector3(1e9f, 0, 0);
    }

    test::World world;
};

TEST_F(PartnerTest, AMachinePartnerPatrolsTwoPointsFiveApartInFrontOfItsMachine) {
    FirstMachine().stage = BuildStage::Built;
    const Vector3 anchor(4, 0, 2);
    Partner& guard = Spawn(kFirstMachineDuty, anchor - Vector3(Partner::kAnchorSide, 0, 0));
    EXPECT_TRUE(guard.gameObject()->activeSelf());
    const Vector3 first = NextStop(guard, 1.f);
    const Vector3 second = NextStop(guard, 1.f);
    EXPECT_NEAR(Vector3::Distance(first, second), 2 * Partner::kPatrolSide, 1e-3f);
    for (const Vector3& stop : {first, second}) EXPECT_NEAR(stop.z, anchor.z + Partner::kPatrolFront, 1e-3f);
    EXPECT_NEAR(first.x, anchor.x - Partner::kPatrolSide, 1e-3f) << "the first leg goes to the -x side";
}

TEST_F(PartnerTest, AGuardOfAnUnbuiltMachineWaitsHiddenUntilTheMachineIsBuilt) {
    FirstMachine().stage = BuildStage::Locked;
    Partner& guard = Spawn(kFirstMachineDuty, Vector3(4, 0, 2));
    EXPECT_FALSE(guard.gameObject()->activeSelf());
    guard.ShowAtBuiltMachine();
    EXPECT_TRUE(guard.gameObject()->activeSelf());
    EXPECT_LT(NextStop(guard, 1.f).x, 1e8f) << "it patrols once shown";
}

TEST_F(PartnerTest, AServicePartnerWalksOutOfTheOfficeAndTheFarewellWalksItToItsSpotAndOff) {
    const TravelerOffice* office = TravelerOffice::Current();
    ASSERT_NE(office, nullptr);
    Partner& partner = Spawn(kServiceDuty, office->transform()->position() + Vector3(-0.55f, 0, -0.35f));
    ASSERT_TRUE(partner.agent->enabled()) << "it walks out on its agent";
    world.Step(5.f);
    EXPECT_GT(At(partner).z, office->transform()->position().z) << "out in front of the office";

    const Vector3 spot = At(partner) + Vector3(2, 0, 1);
    partner.GoGoodBye(spot, Partner::kToLineUp);
    ASSERT_GT([&] {
        for (int frame = 0; frame < 10 * kFps; ++frame) {
            if (partner.step == Partner::kInLineUp) return frame + 1;
            world.StepFrames(1);
        }
        return -1;
    }(), 0);
    EXPECT_LE(Vector3::Distance(At(partner), spot), Partner::kFarewellReach);
    partner.GoGoodBye(spot + Vector3(-2, 0, 0), Partner::kToBoat);
    world.Step(4.f);
    EXPECT_EQ(partner.step, Partner::kGone);
    EXPECT_FALSE(partner.gameObject()->activeSelf()) << "gone aboard";
}

// The partner collection's spawn: the template by duty, set up after the delay; the first
// partner's figure takes over from the rescued traveler still following the avatar.
TEST_F(PartnerTest, SpawnedFiguresAreSetUpAfterTheirDelayAndTheFirstPartnerRetiresTheRescuedTraveler) {
    FirstMachine().stage = BuildStage::Built;
    BattleManager& battle = *BattleManager::Instance();
    Traveler* rescued = engine::Instantiate(PartnerFigures::Traveler())->GetComponent<Traveler>();
    world.StepFrames(1);
    rescued->Init(0);
    rescued->Rescued();
    ASSERT_EQ(battle.traveler.get(), rescued);

    const TravelerOffice& office = *TravelerOffice::Current();
    engine::GameObject* walker = FigureSpawner::Spawn(30, office.transform()->position(), 1.f);
    engine::GameObject* guard = FigureSpawner::Spawn(kFirstMachineDuty, Vector3(4, 0, 2), 1.f);
    world.Step(0.5f);
    EXPECT_EQ(battle.traveler.get(), rescued) << "not before the delay";
    world.Step(0.6f);
    const Traveler& traveler = *walker->GetComponent<Traveler>();
    EXPECT_EQ(traveler.index, 4) << "duty 30 is traveler 4";
    EXPECT_EQ(traveler.step, Traveler::kOnItsOwn) << "it walks out of the office";
    EXPECT_EQ(guard->GetComponent<Partner>()->cfgId, kFirstMachineDuty);
    EXPECT_EQ(battle.traveler.get(), nullptr);
    EXPECT_FALSE(rescued->gameObject()->activeSelf()) << "the first partner's own figure took over";
}

}  // namespace

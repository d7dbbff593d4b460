/*
 * Follows resource tokens out of the pool, into a worker's bag or loose onto the ground, and on
 * into a machine's input zone, with one further test for a layer pad. A test calls Build first,
 * because it makes the ground and the pool that Token draws from, then steps the world before it
 * hands out tokens and moves workers. StandInMachine keeps tokens in plain vectors, so raws shows
 * exactly what the zones and workers delivered. Many checks depend on elapsed time, so the step
 * lengths are part of what is tested.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Home/Gains.h"
#include "Home/GainsHolders.h"
#include "Home/HomeTrigger.h"
#include "Home/IslandRoster.h"
#include "Home/LayerTrigger.h"
#include "Home/Worker.h"
#include "Managers/ObjectPoolManager.h"
#include "Scenes/GainsPrefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "support/NavTestSupport.h"
#include "support/World.h"

namespace {

using engine::Vector3;

// A machine with plain stacks: what a refine machine shows its tokens and zones.
class StandInMachine : public GainsRefiner {
public:
    GainsType raw = GainsType::Gain1;
    GainsType produce = GainsType::Gain2;
    int rawMax = 4;
    int produceMax = 4;
    std::vector<Gains*> raws;
    std::vector<Gains*> produces;
    // Left empty for a machine that stands alone. Setting it makes the machine report a
    // predecessor in its line, which is what the refusal test relies on.
    engine::Ref<GainsRefiner> prev;
    engine::Ref<HomeTrigger> in;
    engine::Ref<HomeTrigger> out;

    // Starts out built, so that tests can use the machine at once without going through OpenBuild
    // and DoBuild.
    StandInMachine() { stage = BuildStage::Built; }
    BuildingKind buildingKind() const override { return BuildingKind::RefineMachine; }
    void OpenBuild() override { stage = BuildStage::BuildSite; }
    void DoBuild(bool) override { stage = BuildStage::Built; }
    GainsType rawType() const override { return raw; }
    GainsType produceType() const override { return produce; }
    // Only records the pointer. The token's state and position stay in the hands of the code that
    // delivers it, so tests check those separately.
    void GainRaw(Gains* g) override { raws.push_back(g); }
    void GainProduce(Gains* g) override { produces.push_back(g); }
    // Each stored token raises the next place by 0.3: with two in raws, the third goes 0.6 above
    // the machine's origin.
    Vector3 GetNextRawPos() const override { return transform()->position() + Vector3(0, 0.3f * raws.size(), 0); }
    Vector3 GetNextProducePos() const override { return transform()->position() + Vector3(1, 0, 0); }
    int RawCount() const override { return static_cast<int>(raws.size()); }
    int ProduceCount() const override { return static_cast<int>(produces.size()); }
    // Uses >= so that a stack pushed past its limit still counts as full; with rawMax at 4, the
    // fourth token closes the input.
    bool IsRawFull() const override { return RawCount() >= rawMax; }
    bool IsProduceFull() const override { return ProduceCount() >= produceMax; }
    bool IsWorking() const override { return false; }
    GainsRefiner* GetNextRefiner() const override { return nullptr; }
    GainsRefiner* GetPrevRefiner() const override { return prev.get(); }
    // Takes the newest product, so the stack empties from the top. It must not be called with no
    // products, because back() and pop_back() need a non-empty vector; ProduceCount() tells the
    // caller.
    void TakeOutProduce(Worker* w) override {
        Gains* g = produces.back();
        produces.pop_back();
        g->DoCollect(w, -1);
    }
    HomeTrigger* triggerIn() const override { return in.get(); }
    HomeTrigger* triggerOut() const override { return out.get(); }
};

class GoodsRoadTest : public ::testing::Test {
protected:
    // The pool is made before extra runs, so the scene a test adds can already count on it. Tests
    // keep pointers to their actors by assigning captured locals inside extra.
    void Build(const std::function<void()>& extra) {
        world.Build([&](engine::Scene&) {
            navtest::Ground(Vector3(0, 0, 0), 40, 40);
            pool = engine::GameObject::Create("Pool")->AddComponent<ObjectPoolManager>();
            extra();
        });
    }

    // Builds a worker by hand with the parts these tests rely on: an agent to walk or warp, a
    // collider and kinematic body for entering trigger zones, and a bag node. Robots get the
    // Player tag too, so workerType is what tells them apart. A bagMax of 0 gives a worker whose
    // bag is full from the start.
    Worker* MakeWorker(const char* name, WorkerType type, Vector3 at, int bagMax = 4) {
        engine::GameObject* o = engine::GameObject::Create(name);
        o->set_tag("Player");
        o->transform()->set_position(at);
        o->AddComponent<engine::NavMeshAgent>()->speed = 4.5f;
        o->AddComponent<engine::SphereCollider>()->radius = 0.4f;
        o->AddComponent<engine::Rigidbody>()->isKinematic = true;
        auto* w = o->AddComponent<Worker>();
        w->workerType = type;
        w->bagMax = bagMax;
        w->bagNode = engine::GameObject::Create("Bag", o)->transform();
        return w;
    }

    // The position is in world space even though the zone is a child, so callers add the machine's
    // position themselves.
    HomeTrigger* MakeZone(TriggerState kind, engine::GameObject* parent, Vector3 at) {
        engine::GameObject* o = engine::GameObject::Create("Trigger", parent);
        o->transform()->set_position(at);
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->size = Vector3(2, 2, 2);
        auto* zone = o->AddComponent<HomeTrigger>();
        zone->triggerId = kind;
        return zone;
    }

    // Puts the input zone 2 units towards negative z and the output zone 2 units towards positive
    // z. For a machine at (5, 0, 5) the input is centred on (5, 0, 3) and, being 2 wide, spans x 4
    // to 6 and z 2 to 4; that is why tests warp workers to (5, 0, 3).
    StandInMachine* MakeMachine(Vector3 at, GainsType raw, GainsType produce) {
        engine::GameObject* o = engine::GameObject::Create("Machine");
        o->transform()->set_position(at);
        auto* m = o->AddComponent<StandInMachine>();
        m->raw = raw;
        m->produce = produce;
        m->in = MakeZone(TriggerState::RefinerIn, o, at + Vector3(0, 0, -2));
        m->out = MakeZone(TriggerState::RefinerOut, o, at + Vector3(0, 0, 2));
        IslandRoster::Current().refineMachines.emplace_back(m);
        return m;
    }

    Gains* Token(GainsType type, Vector3 at) {
        engine::GameObject* o = pool->GetObj(GainsPrefab::Template(type), at);
        return o->GetComponent<Gains>();
    }

    test::World world;
    ObjectPoolManager* pool = nullptr;
};

// Covers one token's whole path: mined for a full bag, falling, loose, refused by the refiner
// robot, then taken by one of two workers who arrive together.
TEST_F(GoodsRoadTest, HarvestIntoFullBagFallsLooseAndTheFirstEligibleWorkerInReachTakesIt) {
    Worker* refiner = nullptr;
    Worker* first = nullptr;
    Worker* second = nullptr;
    Worker* full = nullptr;
    Build([&] {
        refiner = MakeWorker("Refiner", WorkerType::Refiner, Vector3(10, 0, 10));
        // With room for 0 tokens the bag is full while empty, so DoMined has to let the token
        // fall.
        full = MakeWorker("Full", WorkerType::Player, Vector3(0, 0, 0), 0);
        first = MakeWorker("First", WorkerType::Miner, Vector3(15, 0, 0));
        second = MakeWorker("Second", WorkerType::Player, Vector3(15, 0, 1));
    });
    world.StepFrames(1);
    Gains* token = Token(GainsType::Gain1, Vector3(0, 0, 0));
    token->DoMined(full);
    EXPECT_EQ(token->state(), GainsState::Falling);
    EXPECT_TRUE(full->gainsList.empty());
    world.Step(0.6f);
    ASSERT_EQ(token->state(), GainsState::Loose);
    EXPECT_TRUE(token->outline->activeSelf());

    // The refiner robot stands over it and never picks it up; the two others come into reach.
    const Vector3 spot = token->transform()->position();
    refiner->transform()->set_position(spot);
    world.StepFrames(3);
    EXPECT_EQ(token->state(), GainsState::Loose);
    // Both workers land exactly 1 unit from the token, on opposite sides, so distance cannot
    // decide between them. The one made first is expected to win.
    first->agent->Warp(spot + Vector3(1, 0, 0));
    second->agent->Warp(spot + Vector3(-1, 0, 0));
    world.StepFrames(2);
    ASSERT_EQ(first->gainsList.size(), 1u);
    EXPECT_EQ(first->gainsList[0].get(), token);
    EXPECT_TRUE(second->gainsList.empty());
    // The token is in the bag list before this wait; the extra half second lets it reach the
    // Carried state.
    world.Step(0.5f);
    EXPECT_EQ(token->state(), GainsState::Carried);
}

// Both tokens are mined with no step in between. The first must take up the only slot while it is
// still flying, or the second would also see a free place and the bag would hold 2 with a limit of
// 1.
TEST_F(GoodsRoadTest, TwoHarvestsInOneFrameNeverOverfillTheBag) {
    Worker* miner = nullptr;
    Build([&] { miner = MakeWorker("Avatar", WorkerType::Player, Vector3(0, 0, 0), 1); });
    world.StepFrames(1);
    Gains* a = Token(GainsType::Gain1, Vector3(20, 0, 20));
    Gains* b = Token(GainsType::Gain1, Vector3(20, 0, 20));
    a->DoMined(miner);
    b->DoMined(miner);
    EXPECT_EQ(miner->gainsList.size(), 1u);
    EXPECT_EQ(a->state(), GainsState::Flying);
    EXPECT_EQ(b->state(), GainsState::Falling);
}

// Loose tokens look for a carrier in the order they were taken from the pool, not the order they
// fell loose: a bag with one free slot takes the older token of two within reach.
TEST_F(GoodsRoadTest, OfTwoLooseTokensTheOlderOneGoesIntoTheLastFreeSlot) {
    Worker* avatar = nullptr;
    Build([&] { avatar = MakeWorker("Avatar", WorkerType::Player, Vector3(-15, 0, -15), 1); });
    world.StepFrames(1);
    const Vector3 spot(10, 0, 10);
    Gains* older = Token(GainsType::Gain1, spot);
    Gains* newer = Token(GainsType::Gain1, spot);
    world.StepFrames(2);
    // Loosens the newer token first and the older one two frames later, so the order of falling is
    // the reverse of the order of leaving the pool. Whichever token is taken then shows which
    // order counts.
    for (Gains* token : {newer, older}) {
        token->transform()->SetParent(nullptr, true);
        token->set_state(GainsState::Loose);
        world.StepFrames(2);
    }
    // Only now does the avatar come within reach, with both tokens already loose and competing for
    // its single slot.
    avatar->agent->Warp(spot);
    world.StepFrames(2);
    ASSERT_EQ(avatar->gainsList.size(), 1u);
    EXPECT_EQ(avatar->gainsList[0].get(), older);
    EXPECT_EQ(newer->state(), GainsState::Loose);
}

// Checks both sides of the limit: still loose at 29.5 seconds, no longer loose at 30.1.
TEST_F(GoodsRoadTest, UnclaimedGroundTokenShrinksAwayAfterThirtySeconds) {
    Build([] {});
    world.StepFrames(1);
    Gains* token = Token(GainsType::Gain1, Vector3(15, 0, 15));
    token->transform()->SetParent(nullptr, true);
    token->set_state(GainsState::Loose);
    world.Step(29.5f);
    EXPECT_EQ(token->state(), GainsState::Loose);
    world.Step(0.6f);
    EXPECT_EQ(token->state(), GainsState::Pooled);
    // The state turns to Pooled before the object is switched off, so the shrinking needs this
    // further 0.3 seconds before the object is inactive.
    world.Step(0.3f);
    EXPECT_FALSE(token->gameObject()->activeSelf());
}

// The avatar starts inside the input zone with an empty bag, so its entry is turned down. Gaining
// a token while standing there must not count as a new entry.
TEST_F(GoodsRoadTest, ZoneEnteredWhilePreconditionFailsDoesNotRegisterLater) {
    Worker* avatar = nullptr;
    StandInMachine* machine = nullptr;
    Build([&] {
        machine = MakeMachine(Vector3(5, 0, 5), GainsType::Gain1, GainsType::Gain2);
        avatar = MakeWorker("Avatar", WorkerType::Player, Vector3(5, 0, 3));
    });
    world.StepFrames(3);
    EXPECT_TRUE(machine->in->workers.empty());
    // Gives the avatar the very token the machine wants, so the lack of a fresh entry is the only
    // thing left to keep it out.
    Token(GainsType::Gain1, Vector3(5, 0, 3))->DoCollect(avatar, -1);
    world.Step(1.f);
    EXPECT_TRUE(machine->in->workers.empty());
    EXPECT_TRUE(machine->raws.empty());
}

// One pairing of a robot type with a machine's raw kind, and whether the input zone should accept
// it.
struct RobotZoneCase {
    const char* name;
    WorkerType type;
    GainsType raw;
    bool registers;
    friend void PrintTo(const RobotZoneCase& c, std::ostream* os) { *os << c.name; }
};

class GoodsRoadRobotZoneTest : public GoodsRoadTest, public ::testing::WithParamInterface<RobotZoneCase> {};

TEST_P(GoodsRoadRobotZoneTest, InputZoneRegistersOnlyTheRobotTypeOfItsRawKind) {
    const RobotZoneCase& c = GetParam();
    StandInMachine* machine = nullptr;
    Build([&] { machine = MakeMachine(Vector3(5, 0, 5), c.raw, GainsType::Gain3); });
    world.StepFrames(1);
    Worker* robot = MakeWorker("Robot", c.type, Vector3(-10, 0, -10));
    world.StepFrames(1);
    // The token goes into the bag before the warp because a worker that enters with nothing to
    // deliver is not registered. Its type matches the machine's raw kind in each case, so a
    // refusal can only come from the robot's type.
    Token(c.raw, Vector3(-10, 0, -10))->GenerateInWorker(robot);
    robot->agent->Warp(Vector3(5, 0, 3));
    world.StepFrames(3);
    EXPECT_EQ(machine->in->workers.size(), c.registers ? 1u : 0u);
}

// Each raw kind appears with one accepted and one refused robot: Gain1 takes the miner but not the
// factory robot, Gain2 takes the refiner but not the miner.
INSTANTIATE_TEST_SUITE_P(Types, GoodsRoadRobotZoneTest,
                         ::testing::Values(RobotZoneCase{"MinerAtGain2Input", WorkerType::Miner, GainsType::Gain2, false},
                                           RobotZoneCase{"RefinerAtGain2Input", WorkerType::Refiner, GainsType::Gain2, true},
                                           RobotZoneCase{"FactoryAtGain1Input", WorkerType::Factory, GainsType::Gain1, false},
                                           RobotZoneCase{"MinerAtGain1Input", WorkerType::Miner, GainsType::Gain1, true}),
                         [](const auto& info) { return info.param.name; });

// Registering and unloading are separate decisions: the avatar is listed in the zone, yet after a
// full second its token is still in its bag.
TEST_F(GoodsRoadTest, MachineFedByItsLineRefusesWorkers) {
    Worker* avatar = nullptr;
    StandInMachine* machine = nullptr;
    Build([&] {
        StandInMachine* before = MakeMachine(Vector3(-8, 0, 5), GainsType::Gain1, GainsType::Gain2);
        machine = MakeMachine(Vector3(5, 0, 5), GainsType::Gain2, GainsType::Gain3);
        // Gives the machine a predecessor that produces Gain2, the same kind the avatar carries,
        // so the type of the token is no reason for the refusal.
        machine->prev = before;
        avatar = MakeWorker("Avatar", WorkerType::Player, Vector3(-10, 0, -10));
    });
    world.StepFrames(1);
    Token(GainsType::Gain2, Vector3(-10, 0, -10))->GenerateInWorker(avatar);
    avatar->agent->Warp(Vector3(5, 0, 3));
    world.Step(1.f);
    EXPECT_EQ(machine->in->workers.size(), 1u);
    EXPECT_TRUE(machine->raws.empty());
    EXPECT_EQ(avatar->gainsList.size(), 1u);
}

// The test sets no destination. The robot has to find the machine and walk there with its two
// tokens by itself.
TEST_F(GoodsRoadTest, MinerRobotWalksToTheMachineInputAndUnloads) {
    Worker* miner = nullptr;
    StandInMachine* machine = nullptr;
    Build([&] {
        machine = MakeMachine(Vector3(6, 0, 6), GainsType::Gain1, GainsType::Gain2);
        miner = MakeWorker("Miner", WorkerType::Miner, Vector3(-6, 0, -6), 2);
    });
    world.StepFrames(1);
    Token(GainsType::Gain1, Vector3(-6, 0, -6))->GenerateInWorker(miner);
    Token(GainsType::Gain1, Vector3(-6, 0, -6))->GenerateInWorker(miner);
    // The robot's controller reports each frame whether it has stopped.
    for (int frame = 0; frame < 30 * 10 && machine->raws.size() < 2; ++frame) {
        miner->isStop = miner->agent->velocity() == Vector3::zero();
        world.StepFrames(1);
    }
    EXPECT_EQ(machine->raws.size(), 2u);
    EXPECT_TRUE(miner->gainsList.empty());
    // A token is listed in raws before it has settled, so its Stored state is checked only after
    // another half second.
    world.Step(0.5f);
    EXPECT_EQ(machine->raws[0]->state(), GainsState::Stored);
}

TEST_F(GoodsRoadTest, PadSteppedOnWithinOneSecondOfEnablingDoesNothing) {
    int opened = 0;
    LayerTrigger* pad = nullptr;
    Worker* avatar = nullptr;
    Build([&] {
        engine::GameObject* o = engine::GameObject::Create("Pad");
        o->transform()->set_position(Vector3(5, 0, 5));
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->size = Vector3(2, 2, 2);
        pad = o->AddComponent<LayerTrigger>();
        // Counts openings instead of showing a layer. The counter is captured by reference and
        // outlives the callback's use in this test.
        pad->openLayer = [&](LayerTrigger&, bool) { ++opened; };
        avatar = MakeWorker("Avatar", WorkerType::Player, Vector3(-5, 0, -5));
    });
    // Half a second plus the three frames below stays within the pad's first second, so this step
    // onto it must be ignored.
    world.Step(0.5f);
    avatar->agent->Warp(Vector3(5, 0, 5));
    world.StepFrames(3);
    EXPECT_EQ(opened, 0);
    // The avatar leaves the pad so that its return is a new entry. The second spent away brings
    // the total past 1.5 seconds, and the final count of exactly 1 shows that the early visit was
    // not saved up.
    avatar->agent->Warp(Vector3(-5, 0, -5));
    world.Step(1.f);
    avatar->agent->Warp(Vector3(5, 0, 5));
    world.StepFrames(3);
    EXPECT_EQ(opened, 1);
}

}  // namespace

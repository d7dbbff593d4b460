/*
 * Checks how rigid bodies move in a fixed step and what they report on the way. The first half
 * drives kinematic bodies through MovePosition and MoveRotation, which only queue a target: the
 * step applies it, derives a velocity from it and then looks for triggers. The second half lets
 * dynamic bodies fall, slide, land and ride a parent under gravity or a given velocity. Expected
 * values assume 30 fixed steps per second, so 30 steps are one second.
 */
#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "support/PhysicsTestSupport.h"
#include "support/CaseNames.h"

using engine::GameObject;
using physics_test::ExpectNear;
using physics_test::Log;
using physics_test::Vector3;

namespace {

class RigidbodyTest : public physics_test::PhysicsFixture {};

// Steps its body one unit along x in every FixedUpdate.
class Pusher : public engine::Behaviour {
public:
    // Reads the position afresh each time, so the body advances one unit per step. The move is
    // queued like any other and has to be applied after the FixedUpdate calls of the same step.
    void FixedUpdate() override {
        auto* body = GetComponent<engine::Rigidbody>();
        body->MovePosition(body->position() + Vector3(1, 0, 0));
    }
};

TEST_F(RigidbodyTest, MovePositionTakesEffectInTheStepAndReportsItsVelocity) {
    engine::Rigidbody* body = Mover("bullet", Vector3(0, 0, 0));
    body->MovePosition(Vector3(1, 0, 2));
    // The call alone moves nothing; the target waits for the step.
    ExpectNear(body->position(), Vector3(0, 0, 0));
    Step();
    ExpectNear(body->transform()->position(), Vector3(1, 0, 2));
    // Distance over step time: 1 and 2 units in a thirtieth of a second are 30 and 60 per second.
    ExpectNear(body->velocity(), Vector3(30, 0, 60));
    Step();
    ExpectNear(body->transform()->position(), Vector3(1, 0, 2));
    // Without a new move the reading falls back to zero, and the body does not coast on.
    ExpectNear(body->velocity(), Vector3(0, 0, 0));
}

TEST_F(RigidbodyTest, TheLastMoveBeforeAStepWins) {
    engine::Rigidbody* body = Mover("bullet", Vector3(0, 0, 0));
    body->MovePosition(Vector3(5, 0, 0));
    // Replaces the queued target instead of adding to it: the body ends at 2, neither at 5 nor at
    // 7.
    body->MovePosition(Vector3(2, 0, 0));
    Step();
    ExpectNear(body->position(), Vector3(2, 0, 0));
}

TEST_F(RigidbodyTest, TriggersSeeTheBodyWhereItsMoveTookItInTheSameStep) {
    Zone("zone", Vector3(0, 0, 0));
    engine::Rigidbody* body = Mover("bullet", Vector3(10, 0, 0));
    body->MovePosition(Vector3(0, 0, 0));
    EXPECT_EQ(StepLog(), (Log{"zone:Enter:bullet", "bullet:Enter:zone"}));
    // Leaving is seen in the same step too, so the pair gets no extra step of contact.
    body->MovePosition(Vector3(10, 0, 0));
    EXPECT_EQ(StepLog(), (Log{"zone:Exit:bullet", "bullet:Exit:zone"}));
}

// The zone covers z from 1 to 2. The blade is 0.2 thick along z and reaches only 0.1, until the
// quarter turn swings its length of 4 onto z and it reaches 2.
TEST_F(RigidbodyTest, MoveRotationTurnsTheBodyBeforeTriggersAreFound) {
    Zone("zone", Vector3(0, 0, 1.5f), Vector3(1, 1, 1));
    GameObject* blade = Spawn("blade", Vector3(0, 0, 0));
    blade->AddComponent<engine::BoxCollider>()->size = Vector3(4, 1, 0.2f);
    auto* body = blade->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    EXPECT_EQ(StepLog(), Log{});
    body->MoveRotation(engine::Quaternion::Euler(0, 90, 0));
    // Only the zone's side appears, since the blade was not set up to log.
    EXPECT_EQ(StepLog(), (Log{"zone:Enter:blade"}));
    EXPECT_EQ(body->rotation(), engine::Quaternion::Euler(0, 90, 0));
}

// The step taken while inactive must not leave the target waiting, or the body would jump to x = 3
// once it is active again.
TEST_F(RigidbodyTest, AMoveOfABodyThatWentInactiveIsDropped) {
    engine::Rigidbody* body = Mover("bullet", Vector3(0, 0, 0));
    body->MovePosition(Vector3(3, 0, 0));
    body->gameObject()->SetActive(false);
    Step();
    body->gameObject()->SetActive(true);
    Step();
    ExpectNear(body->position(), Vector3(0, 0, 0));
}

TEST_F(RigidbodyTest, AMoveMadeInFixedUpdateIsAppliedInTheSameFixedStep) {
    Zone("zone", Vector3(1, 0, 0), Vector3(0.5f, 0.5f, 0.5f));
    engine::Rigidbody* body = Mover("bullet", Vector3(0, 0, 0), 0.1f);
    body->gameObject()->AddComponent<Pusher>();
    // The zone starts at x = 0.75 and the bullet at 0, so an enter in the very first step needs
    // the order FixedUpdate, then moves, then triggers.
    EXPECT_EQ(StepLog(), (Log{"zone:Enter:bullet", "bullet:Enter:zone"}));
    ExpectNear(body->position(), Vector3(1, 0, 0));
}

}  // namespace

// ---- dynamic bodies ----

class DynamicBodyTest : public physics_test::PhysicsFixture {
protected:
    // A logging body of either shape, dynamic unless told otherwise.
    engine::Rigidbody* Body(const std::string& name, Vector3 position, bool box = false) {
        GameObject* o = Spawn(name, position);
        if (box) o->AddComponent<engine::BoxCollider>();
        else o->AddComponent<engine::SphereCollider>()->radius = 0.5f;
        Record(o);
        return o->AddComponent<engine::Rigidbody>();
    }
    // Has no Rigidbody, so it stays where it is put while bodies land on it or run into it.
    engine::BoxCollider* Block(const std::string& name, Vector3 position, Vector3 size) {
        GameObject* o = Spawn(name, position);
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->size = size;
        Record(o);
        return box;
    }
};

// What is changed on the body before its first step. Plain leaves it to fall; each of the others
// must keep it at its starting height.
enum class Setup { Plain, Kinematic, NoGravity, OnController };

struct FallCase {
    const char* name;
    bool box;           // a box collider, else a sphere of radius 0.5
    bool table;         // a 4 x 1 x 4 block under it, its top at y = 1
    Setup setup;
    float restHeight;   // where the body's centre ends up

    friend void PrintTo(const FallCase& c, std::ostream* os) { *os << c.name; }
};

class DynamicBodyFallTest : public DynamicBodyTest, public ::testing::WithParamInterface<FallCase> {};

TEST_P(DynamicBodyFallTest, ComesToRestWhereItShould) {
    const FallCase& c = GetParam();
    if (c.table) Block("table", Vector3(0, 0.5f, 0), Vector3(4, 1, 4));
    engine::Rigidbody* body = Body("ball", Vector3(0, 5, 0), c.box);
    // Applied before any step runs, so a body meant to stay put has not begun to fall.
    switch (c.setup) {
        case Setup::Plain: break;
        case Setup::Kinematic: body->isKinematic = true; break;
        case Setup::NoGravity: body->useGravity = false; break;
        case Setup::OnController: body->gameObject()->AddComponent<engine::CharacterController>(); break;
    }
    Step(90);  // 3 s: a fall of 4 takes under 1
    // Kept to compare exactly after another second: a resting body may not creep or jitter even by
    // a rounding error that the tolerance above would hide.
    const Vector3 rest = body->position();
    EXPECT_NEAR(rest.y, c.restHeight, 0.01f);
    EXPECT_NEAR(rest.x, 0, 1e-4f) << "straight down";
    EXPECT_NEAR(body->velocity().y, 0, 1e-3f) << "at rest";
    Step(30);
    EXPECT_EQ(body->position(), rest) << "and stays there";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DynamicBodyFallTest,
    ::testing::Values(FallCase{"SphereOntoABlock", false, true, Setup::Plain, 1.5f},
                      FallCase{"BoxOntoABlock", true, true, Setup::Plain, 1.5f},
                      FallCase{"SphereOntoTheGround", false, false, Setup::Plain, 0.5f},
                      FallCase{"KinematicStaysPut", false, true, Setup::Kinematic, 5},
                      FallCase{"WithoutGravityStaysPut", false, true, Setup::NoGravity, 5},
                      FallCase{"OnAControllerStaysPut", false, false, Setup::OnController, 5}),
    test::PrintedName());

TEST_F(DynamicBodyTest, GravityGathersSpeedStepByStep) {
    // High enough that the body meets nothing during the second it falls.
    engine::Rigidbody* body = Body("ball", Vector3(0, 100, 0));
    const float dt = engine::Time::fixedDeltaTime();
    Step(30);
    const float g = engine::Physics::gravity.y;
    EXPECT_NEAR(body->velocity().y, g * dt * 30, 1e-3f);
    // Each step moves by the speed it has gathered so far: 1 + 2 + ... + 30 steps' worth.
    EXPECT_NEAR(body->position().y, 100 + g * dt * dt * (30 * 31 / 2.0f), 1e-3f);
}

// The ball's radius of 0.5 stops its centre at x = 2, where a free run would take it to 6. Only
// the speed into the face is lost: z still covers 3 in one second, and the wall, 20 long, does not
// end before that.
TEST_F(DynamicBodyTest, ABodySentIntoAWallStopsThereAndKeepsItsSpeedAlongIt) {
    Block("wall", Vector3(3, 1, 0), Vector3(1, 2, 20));  // its face at x = 2.5
    engine::Rigidbody* body = Body("ball", Vector3(0, 0.5f, 0));
    body->useGravity = false;
    body->set_velocity(Vector3(6, 0, 3));
    Step(30);
    EXPECT_NEAR(body->position().x, 2.0f, 0.01f) << "against the face";
    EXPECT_NEAR(body->position().z, 3.0f, 1e-3f);
    ExpectNear(body->velocity(), Vector3(0, 0, 3));
}

TEST_F(DynamicBodyTest, ALandedBodyTouchesWhatCarriesItOnceAndUntilItLeaves) {
    Block("table", Vector3(0, 0.5f, 0), Vector3(4, 1, 4));
    engine::Rigidbody* body = Body("crate", Vector3(0, 3, 0), true);
    Step(60);
    // The log gathers all 60 steps, so a body that bounced or lost touch while resting would show
    // further enters or exits here.
    EXPECT_EQ(log, (Log{"table:CollisionEnter:crate", "crate:CollisionEnter:table"}));
    // MovePosition also carries a dynamic body, and both sides hear of the exit in that same step.
    body->MovePosition(Vector3(10, 3, 0));
    EXPECT_EQ(StepLog(), (Log{"table:CollisionExit:crate", "crate:CollisionExit:table"}));
}

// A body moved as kinematic and made dynamic before the next step: the speed of that move was
// only a reading, so the body rests, unless the game gives it a speed of its own.
struct MadeDynamicCase {
    const char* name;
    bool speedGiven;
    Vector3 restsAt;

    friend void PrintTo(const MadeDynamicCase& c, std::ostream* os) { *os << c.name; }
};

class MadeDynamicTest : public DynamicBodyTest, public ::testing::WithParamInterface<MadeDynamicCase> {};

TEST_P(MadeDynamicTest, KeepsOnlyASpeedOfItsOwn) {
    const MadeDynamicCase& c = GetParam();
    engine::Rigidbody* body = Body("slime", Vector3(0, 0.5f, 0));
    body->useGravity = false;
    body->isKinematic = true;
    body->MovePosition(Vector3(1, 0.5f, 0));
    Step();
    // One unit in one step reads as 30 per second. If that reading became real speed, the body
    // would drift on to x = 31 in the second that follows.
    ExpectNear(body->velocity(), Vector3(30, 0, 0));
    body->isKinematic = false;
    // Set after the switch to dynamic; it is then the only speed the body has, so x stays at 1
    // while z goes to 3.
    if (c.speedGiven) body->set_velocity(Vector3(0, 0, 3));
    Step(30);
    ExpectNear(body->position(), c.restsAt, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, MadeDynamicTest,
                         ::testing::Values(MadeDynamicCase{"Rests", false, Vector3(1, 0.5f, 0)},
                                           MadeDynamicCase{"GivenASpeedMovesByIt", true, Vector3(1, 0.5f, 3)}),
                         test::PrintedName());

// The boat has no collider, so it carries its rider only through the parent link. With no gravity
// and no speed, a step must leave the rider where the parent has taken it and not put it back
// where it was.
TEST_F(DynamicBodyTest, WithoutGravityABodyRidesItsParentAndWithItFallsOff) {
    GameObject* boat = Spawn("boat", Vector3(0, 2, 0));
    engine::Rigidbody* rider = Body("rider", Vector3(0, 2.5f, 0));
    rider->useGravity = false;
    // With true the rider keeps its place in the world, 0.5 above the boat, instead of reading its
    // position as an offset.
    rider->transform()->SetParent(boat->transform(), true);
    for (int i = 0; i < 10; ++i) {
        boat->transform()->set_position(boat->transform()->position() + Vector3(0, 0, 1));
        Step();
    }
    ExpectNear(rider->position(), Vector3(0, 2.5f, 10));
    // Still parented, the body now falls from 2.5 to rest on the ground at 0.5, straight down from
    // where the boat brought it.
    rider->useGravity = true;
    Step(60);
    ExpectNear(rider->position(), Vector3(0, 0.5f, 10), 0.01f);
}

#include <gtest/gtest.h>

#include "support/PhysicsTestSupport.h"

using engine::GameObject;
using physics_test::ExpectNear;
using physics_test::Log;
using physics_test::Vector3;

namespace {

class RigidbodyTest : public physics_test::PhysicsFixture {};

// Steps its body one unit along x in every FixedUpdate.
class Pusher : public engine::Behaviour {
public:
    void FixedUpdate() override {
        auto* body = GetComponent<engine::Rigidbody>();
        body->MovePosition(body->position() + Vector3(1, 0, 0));
    }
};

TEST_F(RigidbodyTest, MovePositionTakesEffectInTheStepAndReportsItsVelocity) {
    engine::Rigidbody* body = Mover("bullet", Vector3(0, 0, 0));
    body->MovePosition(Vector3(1, 0, 2));
    ExpectNear(body->position(), Vector3(0, 0, 0));
    Step();
    ExpectNear(body->transform()->position(), Vector3(1, 0, 2));
    ExpectNear(body->velocity(), Vector3(30, 0, 60));
    Step();
    ExpectNear(body->transform()->position(), Vector3(1, 0, 2));
    ExpectNear(body->velocity(), Vector3(0, 0, 0));
}

TEST_F(RigidbodyTest, TheLastMoveBeforeAStepWins) {
    engine::Rigidbody* body = Mover("bullet", Vector3(0, 0, 0));
    body->MovePosition(Vector3(5, 0, 0));
    body->MovePosition(Vector3(2, 0, 0));
    Step();
    ExpectNear(body->position(), Vector3(2, 0, 0));
}

TEST_F(RigidbodyTest, TriggersSeeTheBodyWhereItsMoveTookItInTheSameStep) {
    Zone("zone", Vector3(0, 0, 0));
    engine::Rigidbody* body = Mover("bullet", Vector3(10, 0, 0));
    body->MovePosition(Vector3(0, 0, 0));
    EXPECT_EQ(StepLog(), (Log{"zone:Enter:bullet", "bullet:Enter:zone"}));
    body->MovePosition(Vector3(10, 0, 0));
    EXPECT_EQ(StepLog(), (Log{"zone:Exit:bullet", "bullet:Exit:zone"}));
}

TEST_F(RigidbodyTest, MoveRotationTurnsTheBodyBeforeTriggersAreFound) {
    Zone("zone", Vector3(0, 0, 1.5f), Vector3(1, 1, 1));
    GameObject* blade = Spawn("blade", Vector3(0, 0, 0));
    blade->AddComponent<engine::BoxCollider>()->size = Vector3(4, 1, 0.2f);
    auto* body = blade->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    EXPECT_EQ(StepLog(), Log{});
    body->MoveRotation(engine::Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(StepLog(), (Log{"zone:Enter:blade"}));
    EXPECT_EQ(body->rotation(), engine::Quaternion::Euler(0, 90, 0));
}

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
    EXPECT_EQ(StepLog(), (Log{"zone:Enter:bullet", "bullet:Enter:zone"}));
    ExpectNear(body->position(), Vector3(1, 0, 0));
}

}  // namespace

// Contacts are kept from step to step and only colliders that changed are tested again: these
// cases change a pair in every way that is not a move of the collider's own transform.
#include <gtest/gtest.h>

#include "engine/core/SceneObjects.h"
#include "support/PhysicsTestSupport.h"

using engine::GameObject;
using physics_test::Log;
using physics_test::Vector3;

namespace {

using KeptContactsTest = physics_test::PhysicsFixture;

TEST_F(KeptContactsTest, APairWhereNeitherSideMovesStaysInContactEveryStep) {
    Zone("zone", Vector3(0, 0, 0));
    Mover("bullet", Vector3(0.5f, 0, 0));
    EXPECT_EQ(StepLog(), (Log{"zone:Enter:bullet", "bullet:Enter:zone"}));
    for (int step = 0; step < 4; ++step)
        EXPECT_EQ(StepLog(), (Log{"zone:Stay:bullet", "bullet:Stay:zone"})) << "step " << step;
}

// Same-step ties go by registration; later touches come after earlier ones, whether the pair was
// tested again this step (it moved) or carried over (nothing moved).
TEST_F(KeptContactsTest, EnterStayAndExitFollowFirstTouchWhetherAPairWasTestedAgainOrKept) {
    Zone("zone", Vector3(0, 0, 0), Vector3(4, 2, 4));
    engine::Rigidbody* walker = Mover("walker", Vector3(10, 0, 0));
    engine::Rigidbody* sitter = Mover("sitter", Vector3(20, 0, 0));
    engine::Rigidbody* leaver = Mover("leaver", Vector3(-0.5f, 0, 0));
    EXPECT_EQ(StepLog(), (Log{"zone:Enter:leaver", "leaver:Enter:zone"}));
    walker->MovePosition(Vector3(-1, 0, 0));
    sitter->MovePosition(Vector3(1, 0, 1));
    EXPECT_EQ(StepLog(), (Log{"zone:Stay:leaver", "leaver:Stay:zone", "zone:Enter:walker", "walker:Enter:zone",
                              "zone:Enter:sitter", "sitter:Enter:zone"}));
    // The walker keeps moving inside, the sitter sits, the first one in leaves.
    walker->MovePosition(Vector3(-0.5f, 0, 0.5f));
    leaver->MovePosition(Vector3(-10, 0, 0));
    EXPECT_EQ(StepLog(), (Log{"zone:Exit:leaver", "leaver:Exit:zone", "zone:Stay:walker", "walker:Stay:zone",
                              "zone:Stay:sitter", "sitter:Stay:zone"}));
    walker->MovePosition(Vector3(10, 0, 0));
    EXPECT_EQ(StepLog(), (Log{"zone:Exit:walker", "walker:Exit:zone", "zone:Stay:sitter", "sitter:Stay:zone"}));
}

// The collider's own transform never changes: its parent carries it.
TEST_F(KeptContactsTest, AColliderMovedByItsParentEntersAndLeaves) {
    Zone("zone", Vector3(0, 0, 0));
    GameObject* carrier = Spawn("carrier", Vector3(-10, 0, 0));
    GameObject* arm = Spawn("arm", Vector3(-7, 0, 0), carrier);  // 3 along the carrier's x
    engine::Rigidbody* bullet = Mover("bullet", Vector3(-6, 0, 0));
    bullet->gameObject()->transform()->SetParent(arm->transform());
    EXPECT_EQ(StepLog(), Log{});
    carrier->transform()->set_position(Vector3(-4, 0, 0));  // the bullet now at x = 0
    EXPECT_EQ(StepLog(), (Log{"zone:Enter:bullet", "bullet:Enter:zone"}));
    EXPECT_EQ(StepLog(), (Log{"zone:Stay:bullet", "bullet:Stay:zone"}));
    // A quarter turn of the carrier swings the bullet off to (-4, 0, 4).
    carrier->transform()->set_eulerAngles(Vector3(0, -90, 0));
    EXPECT_EQ(StepLog(), (Log{"zone:Exit:bullet", "bullet:Exit:zone"}));
    carrier->transform()->set_eulerAngles(Vector3(0, 0, 0));
    EXPECT_EQ(StepLog(), (Log{"zone:Enter:bullet", "bullet:Enter:zone"}));
    // The carrier grows: the bullet, at 4 x its offset, is far out.
    carrier->transform()->set_localScale(Vector3(4, 4, 4));
    EXPECT_EQ(StepLog(), (Log{"zone:Exit:bullet", "bullet:Exit:zone"}));
}

TEST_F(KeptContactsTest, AChangedSizeOrRoleIsTestedAgainThoughNothingMoved) {
    engine::BoxCollider* zone = Zone("zone", Vector3(0, 0, 0), Vector3(4, 2, 4));
    engine::Rigidbody* bullet = Mover("bullet", Vector3(1.5f, 0, 0), 0.2f);
    EXPECT_EQ(StepLog(), (Log{"zone:Enter:bullet", "bullet:Enter:zone"}));
    zone->size = Vector3(2, 2, 2);
    EXPECT_EQ(StepLog(), (Log{"zone:Exit:bullet", "bullet:Exit:zone"}));
    zone->center = Vector3(1, 0, 0);
    EXPECT_EQ(StepLog(), (Log{"zone:Enter:bullet", "bullet:Enter:zone"}));
    zone->isTrigger = false;  // two solids, neither dynamic: no contact
    EXPECT_EQ(StepLog(), (Log{"zone:Exit:bullet", "bullet:Exit:zone"}));
    zone->isTrigger = true;
    EXPECT_EQ(StepLog(), (Log{"zone:Enter:bullet", "bullet:Enter:zone"}));
    bullet->isKinematic = false;  // still a body: the trigger pair goes on
    EXPECT_EQ(StepLog(), (Log{"zone:Stay:bullet", "bullet:Stay:zone"}));
    engine::Destroy(bullet);  // at the end of the frame; then a plain collider meets no trigger
    Step();
    EXPECT_EQ(StepLog(), (Log{"zone:Exit:bullet", "bullet:Exit:zone"}));
}

// A capsule and a controller are asked for their measures each their own way: a new direction or
// radius is read though nothing moved.
TEST_F(KeptContactsTest, ACapsulesOrAControllersNewMeasuresAreReadThoughNothingMoved) {
    Zone("zone", Vector3(0, 0, 0));
    GameObject* rod = Spawn("rod", Vector3(2.5f, 0, 0));
    auto* capsule = rod->AddComponent<engine::CapsuleCollider>();
    capsule->height = 4;
    capsule->direction = 2;  // along z, 1.5 off the zone's side
    rod->AddComponent<engine::Rigidbody>()->isKinematic = true;
    Record(rod);
    GameObject* walker = Spawn("walker", Vector3(-2, 0, 0));
    auto* controller = walker->AddComponent<engine::CharacterController>();  // 0.5 thick, 1 off
    Record(walker);
    EXPECT_EQ(StepLog(), Log{});
    capsule->direction = 0;  // now along x, reaching the side
    EXPECT_EQ(StepLog(), (Log{"zone:Enter:rod", "rod:Enter:zone"}));
    controller->radius = 1.2f;
    EXPECT_EQ(StepLog(), (Log{"zone:Stay:rod", "rod:Stay:zone", "zone:Enter:walker", "walker:Enter:zone"}));
}

// Nudges below Vector3's equality (1e-5) that still close a gap of 3e-6 between a zone's side and a
// ball: the shape is read again, though nothing moved.
TEST_F(KeptContactsTest, AChangeOfSizeTooSmallForVectorEqualityIsTestedAgain) {
    struct Nudge {
        const char* name;
        void (*apply)(engine::BoxCollider& zone, engine::SphereCollider& ball);
    };
    const Nudge nudges[] = {
        {"zone centre", [](engine::BoxCollider& zone, engine::SphereCollider&) { zone.center = Vector3(9e-6f, 0, 0); }},
        {"zone size", [](engine::BoxCollider& zone, engine::SphereCollider&) { zone.size = Vector3(2 + 8e-6f, 2, 2); }},
        {"ball radius", [](engine::BoxCollider&, engine::SphereCollider& ball) { ball.radius = 0.5f + 9e-6f; }},
    };
    for (const Nudge& nudge : nudges) {
        SCOPED_TRACE(nudge.name);
        engine::BoxCollider* zone = Zone("zone", Vector3(0, 0, 0));
        engine::Rigidbody* ball = Mover("ball", Vector3(1.5f + 3e-6f, 0, 0));
        EXPECT_EQ(StepLog(), Log{});
        nudge.apply(*zone, *ball->GetComponent<engine::SphereCollider>());
        EXPECT_EQ(StepLog(), (Log{"zone:Enter:ball", "ball:Enter:zone"}));
        engine::Destroy(zone->gameObject());
        engine::Destroy(ball->gameObject());
        Step();
    }
}

}  // namespace

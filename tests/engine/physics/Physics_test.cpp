/*
 * Checks what sphere overlaps and raycasts answer about colliders placed in an empty scene. A test
 * spawns its objects, runs a step and only then asks, because queries answer from the state of the
 * last step or sync and not from the live transforms. The shape suites build one collider per case
 * at the origin and compare the answer with a hand-computed one. The remaining tests place several
 * colliders by name and check filters, range and the order of results.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/physics/Physics.h"
#include "PhysicsTestSupport.h"

using engine::Collider;
using engine::GameObject;
using engine::Physics;
using engine::Quaternion;
using engine::RaycastHit;
using physics_test::ExpectNear;
using physics_test::Vector3;

namespace {

class PhysicsQueryTest : public physics_test::PhysicsFixture {
protected:
    // The layer and position are set before the collider is added. The collider comes back so that
    // a test can still change its size, trigger flag or enabled state before the step that makes
    // it visible to queries.
    template <class C>
    C* Put(const std::string& name, Vector3 position, int layer = 0) {
        GameObject* o = Spawn(name, position);
        o->set_layer(layer);
        return o->AddComponent<C>();
    }
    // Keeps the order of the results, so comparing names also checks the order in which a query
    // answered.
    static std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
        std::vector<std::string> names;
        for (Collider* c : colliders) names.push_back(c->name());
        return names;
    }
};

// One collider, one probe sphere.
struct OverlapCase {
    const char* name;
    // Runs before the step, so any scale, rotation or size it sets is already part of the shape
    // being asked about.
    std::function<void(GameObject*)> build;  // on an object at the origin
    Vector3 probe;
    float radius;
    bool hits;

    // gtest finds this through the argument's type and prints the case name in failures instead of
    // the raw bytes of the struct.
    friend void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.name; }
};

class PhysicsOverlapShapeTest : public PhysicsQueryTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(PhysicsOverlapShapeTest, TheProbeFindsTheShapeOnlyWhereItIs) {
    const OverlapCase& c = GetParam();
    GameObject* o = Spawn("target", Vector3(0, 0, 0));
    c.build(o);
    Step();
    // The target is the only object the test spawns, so a count of 1 can only mean the target.
    EXPECT_EQ(Physics::OverlapSphere(c.probe, c.radius).size(), c.hits ? 1u : 0u);
}

// Sets rotation and size but leaves the scale alone, so a case may scale the object first. The yaw
// is in degrees.
void Box(GameObject* o, Vector3 size, float yaw = 0) {
    o->transform()->set_rotation(Quaternion::Euler(0, yaw, 0));
    o->AddComponent<engine::BoxCollider>()->size = size;
}
void Capsule(GameObject* o, int direction, float height) {
    auto* c = o->AddComponent<engine::CapsuleCollider>();
    c->direction = direction;
    c->height = height;
}

// Probes sit just inside or just outside the limit. A box of size 2 has its face at x = 1: a probe
// of 0.5 at 1.4 reaches 0.9 and hits, at 1.6 it reaches 1.1 and misses. Both turned cases would
// give the opposite answer if the yaw were ignored: the corner on the axis lies at 1.414, past the
// 1.3 the probe reaches, while on the diagonal the face is only 1 out and the probe's centre is
// 1.697 out.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PhysicsOverlapShapeTest,
    ::testing::Values(
        OverlapCase{"BoxNearFace", [](GameObject* o) { Box(o, Vector3(2, 2, 2)); }, Vector3(1.4f, 0, 0), 0.5f, true},
        OverlapCase{"BoxPastFace", [](GameObject* o) { Box(o, Vector3(2, 2, 2)); }, Vector3(1.6f, 0, 0), 0.5f, false},
        // Turned by 45 degrees the corners move onto the axes and the diagonal comes in.
        OverlapCase{"TurnedBoxCornerOnAxis", [](GameObject* o) { Box(o, Vector3(2, 2, 2), 45); }, Vector3(1.6f, 0, 0),
                    0.3f, true},
        OverlapCase{"TurnedBoxDiagonal", [](GameObject* o) { Box(o, Vector3(2, 2, 2), 45); }, Vector3(1.2f, 0, 1.2f),
                    0.3f, false},
        OverlapCase{"ScaledBox",
                    [](GameObject* o) {
                        // A width of 1 scaled by 4 puts the face at x = 2, and the probe reaches
                        // in to 1.8. Unscaled, the face at 0.5 would be missed.
                        o->transform()->set_localScale(Vector3(4, 1, 1));
                        Box(o, Vector3(1, 1, 1));
                    },
                    Vector3(2.3f, 0, 0), 0.5f, true},
        OverlapCase{"SphereScaledByItsLargestAxis",
                    [](GameObject* o) {
                        // Only y is scaled, yet the probe comes along x: the radius of 0.5 grows
                        // to 1.5 in all directions, and the probe reaches 1.3.
                        o->transform()->set_localScale(Vector3(1, 3, 1));
                        o->AddComponent<engine::SphereCollider>();
                    },
                    Vector3(1.8f, 0, 0), 0.5f, true},
        OverlapCase{"SpherePastScaledRadius",
                    [](GameObject* o) {
                        // Same sphere of radius 1.5, but this probe reaches only 1.6.
                        o->transform()->set_localScale(Vector3(1, 3, 1));
                        o->AddComponent<engine::SphereCollider>();
                    },
                    Vector3(2.1f, 0, 0), 0.5f, false},
        OverlapCase{"SphereCentreOffset",
                    [](GameObject* o) { o->AddComponent<engine::SphereCollider>()->center = Vector3(0, 0, 2); },
                    Vector3(0, 0, 2.8f), 0.4f, true},
        OverlapCase{"CapsuleAlongXReachesItsEnd", [](GameObject* o) { Capsule(o, 0, 4); }, Vector3(2.3f, 0, 0), 0.4f,
                    true},
        OverlapCase{"CapsuleAlongXIsThinAcross", [](GameObject* o) { Capsule(o, 0, 4); }, Vector3(0, 0, 1.0f), 0.4f,
                    false},
        OverlapCase{"CapsuleRadiusScaledAcross",
                    [](GameObject* o) {
                        // The capsule stands along y, and its radius takes the larger of the two
                        // scales across it. The x scale of 2 makes it 1 along z too, where the
                        // probe reaches 0.9; with z's own scale of 1 it would miss.
                        o->transform()->set_localScale(Vector3(2, 1, 1));
                        Capsule(o, 1, 2);
                    },
                    Vector3(0, 0, 1.3f), 0.4f, true},
        OverlapCase{"CharacterControllerTop",
                    [](GameObject* o) { o->AddComponent<engine::CharacterController>()->center = Vector3(0, 1, 0); },
                    Vector3(0, 2.3f, 0), 0.4f, true}),
    [](const auto& info) { return std::string(info.param.name); });

// All five lie within 3 of the centre, so only the filters and the enabled flag decide. "ground"
// sits exactly at the centre but is listed third, which shows that the order is not by distance.
TEST_F(PhysicsQueryTest, OverlapFiltersByLayerAndTriggerAndAnswersInRegistrationOrder) {
    Put<engine::SphereCollider>("far", Vector3(2, 0, 0), 5);
    Put<engine::SphereCollider>("near", Vector3(0, 0, 0), 3);
    Put<engine::SphereCollider>("ground", Vector3(1, 0, 0), 0);
    Put<engine::SphereCollider>("zone", Vector3(1, 0, 0), 3)->isTrigger = true;
    Put<engine::SphereCollider>("off", Vector3(1, 0, 0), 3)->set_enabled(false);
    Step();
    const Vector3 c(1, 0, 0);
    EXPECT_EQ(Names(Physics::OverlapSphere(c, 3)), (std::vector<std::string>{"far", "near", "ground", "zone"}));
    // The mask has one bit per layer, so layers 3 and 5 pass and "ground" on layer 0 drops out.
    EXPECT_EQ(Names(Physics::OverlapSphere(c, 3, (1 << 3) | (1 << 5))), (std::vector<std::string>{"far", "near", "zone"}));
    // The last argument turns triggers off; without it they are included, as the lines above show.
    EXPECT_EQ(Names(Physics::OverlapSphere(c, 3, 1 << 3, false)), (std::vector<std::string>{"near"}));
    EXPECT_TRUE(Physics::OverlapSphere(c, 3, 1 << 7).empty());
}

TEST_F(PhysicsQueryTest, OverlapNonAllocRefillsTheCallersList) {
    Put<engine::SphereCollider>("a", Vector3(0, 0, 0));
    Put<engine::SphereCollider>("b", Vector3(0.5f, 0, 0));
    Step();
    std::vector<Collider*> results;
    // Room for more than the two results, so the list has no need to grow and its storage address
    // can be compared at the end.
    results.reserve(8);
    Collider* const* storage = results.data();
    EXPECT_EQ(Physics::OverlapSphereNonAlloc(Vector3(0, 0, 0), 1, results), 2);
    EXPECT_EQ(Names(results), (std::vector<std::string>{"a", "b"}));
    // A query that finds nothing must still empty the list, or the caller would read the names of
    // the previous query. The storage is kept for the next call.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc(Vector3(20, 0, 0), 1, results), 0);
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(results.data(), storage);
}

TEST_F(PhysicsQueryTest, QueriesSeeTheLastStepUntilTransformsAreSynced) {
    auto* s = Put<engine::SphereCollider>("s", Vector3(0, 0, 0));
    Step();
    s->transform()->set_position(Vector3(10, 0, 0));
    EXPECT_EQ(Physics::OverlapSphere(Vector3(10, 0, 0), 1).size(), 0u);
    // Brings the moved transform into the queries without running a step.
    Physics::SyncTransforms();
    EXPECT_EQ(Physics::OverlapSphere(Vector3(10, 0, 0), 1).size(), 1u);
}

// One collider, one ray along +x (or down).
struct RayCase {
    const char* name;
    std::function<void(GameObject*)> build;
    Vector3 origin;
    // Need not have unit length. Distances are still in world units, as the scaled sphere with
    // direction (2, 0, 0) checks.
    Vector3 direction;
    float distance;
    Vector3 normal;

    friend void PrintTo(const RayCase& c, std::ostream* os) { *os << c.name; }
};

class PhysicsRayShapeTest : public PhysicsQueryTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(PhysicsRayShapeTest, TheRayHitsTheSurfaceAtTheRightDistanceAndNormal) {
    const RayCase& c = GetParam();
    GameObject* o = Spawn("target", Vector3(0, 0, 0));
    c.build(o);
    Step();
    RaycastHit hit;
    // An assertion that ends the test, since the hit is read below and means nothing after a miss.
    ASSERT_TRUE(Physics::Raycast(c.origin, c.direction, 1000, hit));
    EXPECT_EQ(hit.collider->gameObject(), o);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    ExpectNear(hit.normal, c.normal);
    ExpectNear(hit.point, c.origin + c.direction.normalized() * c.distance);
}

// The turned box's face is the plane z - x = 1.41421, so at z = 0.5 the ray meets it at x =
// -0.91421, 4.08579 from its start. The far ray is 114.0175 from the origin and meets the face x =
// 1 after 89/90 of that, 112.7507.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PhysicsRayShapeTest,
    ::testing::Values(
        RayCase{"BoxFace", [](GameObject* o) { Box(o, Vector3(2, 2, 2)); }, Vector3(-5, 0, 0), Vector3(1, 0, 0), 4,
                Vector3(-1, 0, 0)},
        RayCase{"TurnedBoxFace", [](GameObject* o) { Box(o, Vector3(2, 2, 2), 45); }, Vector3(-5, 0, 0.5f),
                Vector3(1, 0, 0), 4.08579f, Vector3(-0.70711f, 0, 0.70711f)},
        RayCase{"ScaledSphere",
                [](GameObject* o) {
                    // Radius 1 times scale 2 puts the surface at x = -2, 3 from the start at -5.
                    o->transform()->set_localScale(Vector3(2, 2, 2));
                    o->AddComponent<engine::SphereCollider>()->radius = 1;
                },
                Vector3(-5, 0, 0), Vector3(2, 0, 0), 3, Vector3(-1, 0, 0)},
        RayCase{"CapsuleAlongZSide", [](GameObject* o) { Capsule(o, 2, 6); }, Vector3(-5, 0, 2), Vector3(1, 0, 0), 4.5f,
                Vector3(-1, 0, 0)},
        RayCase{"CapsuleCapFromAbove", [](GameObject* o) { Capsule(o, 1, 2); }, Vector3(0, 5, 0), Vector3(0, -1, 0), 4,
                Vector3(0, 1, 0)},
        RayCase{"FarAwayAcrossManyCells", [](GameObject* o) { Box(o, Vector3(2, 2, 2)); }, Vector3(90, 0, 70),
                Vector3(-90, 0, -70), 112.7507f, Vector3(1, 0, 0)}),
    [](const auto& info) { return std::string(info.param.name); });

// From x = -1 the near faces are at 1.5 (masked), 2.5 (zone), 3.5 (first) and 6.5 (second).
// "second" is registered before "first", so taking the first hit found would fail. Each query
// lifts one more filter, and the nearest hit moves closer.
TEST_F(PhysicsQueryTest, RaycastTakesTheNearestAcceptedHitWithinRange) {
    Put<engine::BoxCollider>("masked", Vector3(1, 0, 0), 4);
    Put<engine::BoxCollider>("second", Vector3(6, 0, 0));
    Put<engine::BoxCollider>("first", Vector3(3, 0, 0));
    Put<engine::BoxCollider>("zone", Vector3(2, 0, 0))->isTrigger = true;
    Step();
    RaycastHit hit;
    const Vector3 origin(-1, 0, 0);
    const Vector3 right(1, 0, 0);
    const int notLayer4 = ~(1 << 4);
    ASSERT_TRUE(Physics::Raycast(origin, right, 100, hit, notLayer4, false));
    EXPECT_EQ(hit.collider->name(), "first");
    ASSERT_TRUE(Physics::Raycast(origin, right, 100, hit, notLayer4));
    EXPECT_EQ(hit.collider->name(), "zone");
    ASSERT_TRUE(Physics::Raycast(origin, right, 100, hit));
    EXPECT_EQ(hit.collider->name(), "masked");
    EXPECT_FALSE(Physics::Raycast(origin, right, 3.4f, hit, notLayer4, false)) << "first starts at 3.5";
    // A box that holds the ray's origin is not a hit; the ray goes on to the next one.
    ASSERT_TRUE(Physics::Raycast(Vector3(3, 0, 0), right, 100, hit)) << "starting inside first";
    EXPECT_EQ(hit.collider->name(), "second");
}

TEST_F(PhysicsQueryTest, ARayStartingInsideARoundShapeIgnoresIt) {
    Put<engine::SphereCollider>("ball", Vector3(0, 0, 0))->radius = 2;
    auto* post = Put<engine::CapsuleCollider>("post", Vector3(0, 0, 5));
    post->radius = 2;
    post->height = 6;
    // Made 6 tall so that the second ray, at y = 2.5, still meets it.
    Put<engine::BoxCollider>("beyond", Vector3(0, 0, 10))->size = Vector3(1, 6, 1);
    Step();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 1), Vector3(0, 0, 1), 100, hit));
    EXPECT_EQ(hit.collider->name(), "post");
    // The post's upper cap is centred at y = 1 with radius 2, so a point 1.5 above that centre is
    // inside. It lies above the straight part, which the cap test alone must catch.
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 2.5f, 5), Vector3(0, 0, 1), 100, hit)) << "inside the post's upper cap";
    EXPECT_EQ(hit.collider->name(), "beyond");
}

TEST_F(PhysicsQueryTest, RaycastAllListsEveryHitNearestFirst) {
    // Registered farthest first, so the expected order must come from sorting by distance.
    Put<engine::SphereCollider>("c", Vector3(9, 0, 0));
    Put<engine::SphereCollider>("a", Vector3(3, 0, 0));
    Put<engine::SphereCollider>("aside", Vector3(5, 0, 3));
    Put<engine::SphereCollider>("b", Vector3(6, 0, 0));
    Step();
    // The range counts to the surface and not the centre: "c" is centred at 9, beyond 8.6, but its
    // surface is at 8.5. "aside" is 3 off the line and is missed.
    std::vector<RaycastHit> hits = Physics::RaycastAll(Vector3(0, 0, 0), Vector3(1, 0, 0), 8.6f);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider->name(), "a");
    EXPECT_EQ(hits[1].collider->name(), "b");
    EXPECT_EQ(hits[2].collider->name(), "c");
    EXPECT_NEAR(hits[2].distance, 8.5f, 1e-4f);
}

}  // namespace

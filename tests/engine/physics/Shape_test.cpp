#include <gtest/gtest.h>

#include "engine/physics/Shape.h"
#include "PhysicsTestSupport.h"

using engine::Quaternion;
using engine::WorldShape;
using physics_test::ExpectNear;
using physics_test::Vector3;

namespace {

WorldShape Cube(Vector3 center, float size, float yaw = 0) {
    return WorldShape::Box(center, Quaternion::Euler(0, yaw, 0), Vector3(size, size, size) * 0.5f);
}

struct OverlapCase {
    const char* name;
    WorldShape x;
    WorldShape y;
    bool overlaps;

    friend void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.name; }
};

class PhysicsShapeOverlapTest : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(PhysicsShapeOverlapTest, AgreesBothWaysRound) {
    const OverlapCase& c = GetParam();
    EXPECT_EQ(engine::Overlap(c.x, c.y), c.overlaps);
    EXPECT_EQ(engine::Overlap(c.y, c.x), c.overlaps);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, PhysicsShapeOverlapTest,
    ::testing::Values(
        OverlapCase{"CubesFaceToFace", Cube(Vector3(0, 0, 0), 1), Cube(Vector3(0.99f, 0, 0), 1), true},
        OverlapCase{"CubesOnlyTouching", Cube(Vector3(0, 0, 0), 1), Cube(Vector3(1, 0, 0), 1), false},
        // Their boxes around them overlap; the turned faces keep them apart.
        OverlapCase{"TurnedCubesApartOnTheDiagonal", Cube(Vector3(0, 0, 0), 2, 45), Cube(Vector3(2.2f, 0, 2.2f), 2, 45),
                    false},
        OverlapCase{"TurnedCubeCornerIntoCube", Cube(Vector3(0, 0, 0), 2, 45), Cube(Vector3(2.3f, 0, 0), 2), true},
        OverlapCase{"SphereOffACubeCorner", WorldShape::Sphere(Vector3(1.3f, 1.3f, 1.3f), 0.5f), Cube(Vector3(0, 0, 0), 2),
                    false},
        OverlapCase{"SphereOnACubeCorner", WorldShape::Sphere(Vector3(1.3f, 1.3f, 1.3f), 0.6f), Cube(Vector3(0, 0, 0), 2),
                    true},
        OverlapCase{"CapsuleAboveACube", WorldShape::Capsule(Vector3(-3, 1.6f, 0), Vector3(3, 1.6f, 0), 0.5f),
                    Cube(Vector3(0, 0, 0), 2), false},
        OverlapCase{"CapsuleGrazingACube", WorldShape::Capsule(Vector3(-3, 1.4f, 0), Vector3(3, 1.4f, 0), 0.5f),
                    Cube(Vector3(0, 0, 0), 2), true},
        OverlapCase{"CapsuleThroughACube", WorldShape::Capsule(Vector3(-3, 0.2f, 0.1f), Vector3(3, -0.1f, 0), 0.1f),
                    Cube(Vector3(0, 0, 0), 2), true},
        OverlapCase{"CrossedCapsulesClose", WorldShape::Capsule(Vector3(-2, 0, 0), Vector3(2, 0, 0), 0.5f),
                    WorldShape::Capsule(Vector3(0, 0.9f, -2), Vector3(0, 0.9f, 2), 0.5f), true},
        OverlapCase{"CrossedCapsulesApart", WorldShape::Capsule(Vector3(-2, 0, 0), Vector3(2, 0, 0), 0.5f),
                    WorldShape::Capsule(Vector3(0, 1.1f, -2), Vector3(0, 1.1f, 2), 0.5f), false},
        OverlapCase{"ParallelCapsules", WorldShape::Capsule(Vector3(0, 0, 0), Vector3(0, 2, 0), 0.5f),
                    WorldShape::Capsule(Vector3(0.9f, 1, 0), Vector3(0.9f, 3, 0), 0.5f), true},
        OverlapCase{"CapsuleEndToEnd", WorldShape::Capsule(Vector3(0, 0, 0), Vector3(0, 2, 0), 0.5f),
                    WorldShape::Capsule(Vector3(0, 3.1f, 0), Vector3(0, 5, 0), 0.5f), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsShapePenetrationTest, ACapsuleBesideABoxIsPushedBackOutOfItsFace) {
    WorldShape wall = Cube(Vector3(2, 1, 0), 2);  // face at x = 1
    WorldShape walker = WorldShape::Capsule(Vector3(0.6f, 0.5f, 0), Vector3(0.6f, 1.5f, 0), 0.5f);
    engine::Penetration p;
    ASSERT_TRUE(engine::Penetrate(walker, wall, p));
    ExpectNear(p.normal, Vector3(-1, 0, 0));
    EXPECT_NEAR(p.depth, 0.1f, 1e-4f);
    EXPECT_NEAR(p.point.x, 1.0f, 1e-4f);
}

TEST(PhysicsShapePenetrationTest, ACapsuleWhoseAxisIsInsideLeavesThroughTheNearestFace) {
    WorldShape wall = Cube(Vector3(2, 1, 0), 2);
    WorldShape walker = WorldShape::Capsule(Vector3(1.2f, 0.5f, 0), Vector3(1.2f, 1.5f, 0), 0.5f);
    engine::Penetration p;
    ASSERT_TRUE(engine::Penetrate(walker, wall, p));
    ExpectNear(p.normal, Vector3(-1, 0, 0));
    EXPECT_NEAR(p.depth, 0.7f, 1e-4f);  // 0.2 to the face, then the radius
}

TEST(PhysicsShapePenetrationTest, TwoCapsulesPartAlongTheLineBetweenTheirAxes) {
    WorldShape me = WorldShape::Capsule(Vector3(0, 0.5f, 0), Vector3(0, 1.5f, 0), 0.5f);
    WorldShape other = WorldShape::Capsule(Vector3(0.54f, 0.5f, 0.72f), Vector3(0.54f, 1.5f, 0.72f), 0.5f);
    engine::Penetration p;
    ASSERT_TRUE(engine::Penetrate(me, other, p));
    ExpectNear(p.normal, Vector3(-0.6f, 0, -0.8f));
    EXPECT_NEAR(p.depth, 0.1f, 1e-4f);
    EXPECT_FALSE(engine::Penetrate(me, WorldShape::Capsule(Vector3(0.6f, 0, 0.8f), Vector3(0.6f, 2, 0.8f), 0.5f), p))
        << "exactly touching is no overlap";
}

}  // namespace

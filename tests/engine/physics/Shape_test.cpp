#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "engine/physics/Shape.h"
#include "support/PhysicsTestSupport.h"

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

// Overlap decides the easy cases early; each answer must still be the one the full search gives
// (the search behind a push out of a box). Seeded, so the cases are the same every run: turned
// boxes, capsules and spheres from far off to grazing to deep inside.
TEST(PhysicsShapeQuickOverlapTest, ACapsuleAndABoxOverlapExactlyWhenOneMustBePushedOutOfTheOther) {
    std::mt19937 random(7);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    auto point = [&](float reach) { return Vector3(uniform(-reach, reach), uniform(-reach, reach), uniform(-reach, reach)); };
    int overlapping = 0;
    for (int i = 0; i < 20000; ++i) {
        const Vector3 center = point(50);
        const WorldShape box = WorldShape::Box(
            center, engine::Quaternion::Euler(uniform(-180, 180), uniform(-180, 180), uniform(-180, 180)),
            Vector3(uniform(0.05f, 3), uniform(0.05f, 3), uniform(0.05f, 3)));
        const Vector3 a = center + point(6);
        const Vector3 b = i % 4 == 0 ? a : center + point(6);
        const WorldShape capsule = WorldShape::Capsule(a, b, uniform(0.01f, 2));
        engine::Penetration push;
        const bool overlaps = engine::Penetrate(capsule, box, push);
        overlapping += overlaps;
        ASSERT_EQ(engine::Overlap(capsule, box), overlaps) << "case " << i;
        ASSERT_EQ(engine::Overlap(box, capsule), overlaps) << "case " << i;
    }
    // Both answers well represented.
    EXPECT_GT(overlapping, 2000);
    EXPECT_LT(overlapping, 18000);
}

// How far apart two boxes are along the axis that parts them best, in double precision: above 0
// apart, below 0 overlapping (by about the depth along the shallowest axis).
double SeparationMargin(const WorldShape& x, const WorldShape& y) {
    struct D3 {
        double x, y, z;
    };
    auto d3 = [](Vector3 v) { return D3{v.x, v.y, v.z}; };
    auto dot = [](D3 a, D3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; };
    auto cross = [](D3 a, D3 b) { return D3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; };
    const WorldShape* boxes[2] = {&x, &y};
    D3 axes[2][3];
    double half[2][3];
    for (int k = 0; k < 2; ++k) {
        const Quaternion r = boxes[k]->rotation;
        axes[k][0] = d3(r * Vector3::right());
        axes[k][1] = d3(r * Vector3::up());
        axes[k][2] = d3(r * Vector3::forward());
        half[k][0] = boxes[k]->halfExtents.x;
        half[k][1] = boxes[k]->halfExtents.y;
        half[k][2] = boxes[k]->halfExtents.z;
    }
    std::vector<D3> candidates;
    for (int k = 0; k < 2; ++k)
        for (const D3& axis : axes[k]) candidates.push_back(axis);
    for (const D3& a : axes[0])
        for (const D3& b : axes[1]) candidates.push_back(cross(a, b));
    const D3 between = d3(y.a - x.a);
    double margin = -1e300;
    for (const D3& axis : candidates) {
        const double length = std::sqrt(dot(axis, axis));
        if (length < 1e-9) continue;
        double reach = 0;
        for (int k = 0; k < 2; ++k)
            for (int i = 0; i < 3; ++i) reach += half[k][i] * std::abs(dot(axes[k][i], axis)) / length;
        margin = std::max(margin, std::abs(dot(between, axis)) / length - reach);
    }
    return margin;
}

// Overlap settles a box whose middle is deep in another early; every answer must still be the
// true one. Seeded: turned boxes of all proportions, from far apart to one well inside the other.
TEST(PhysicsShapeQuickOverlapTest, TwoBoxesOverlapExactlyWhenNoAxisPartsThem) {
    std::mt19937 random(11);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    auto turn = [&] { return Quaternion::Euler(uniform(-180, 180), uniform(-180, 180), uniform(-180, 180)); };
    auto halves = [&] { return Vector3(uniform(0.05f, 4), uniform(0.05f, 4), uniform(0.05f, 4)); };
    int overlapping = 0;
    int apart = 0;
    for (int i = 0; i < 20000; ++i) {
        const Vector3 center(uniform(-50, 50), uniform(-50, 50), uniform(-50, 50));
        // Every fourth zone is level, as the game's are, which takes points in without its turn.
        const WorldShape zone = WorldShape::Box(center, i % 4 == 0 ? Quaternion::identity() : turn(), halves());
        const float reach = i % 2 == 0 ? 2.0f : 8.0f;
        const Vector3 near = center + Vector3(uniform(-reach, reach), uniform(-reach, reach), uniform(-reach, reach));
        const WorldShape body = WorldShape::Box(near, turn(), halves() * (i % 3 == 0 ? 0.2f : 1.0f));
        const double margin = SeparationMargin(zone, body);
        if (std::abs(margin) < 1e-3) continue;  // too close to call for single precision
        const bool overlaps = margin < 0;
        (overlaps ? overlapping : apart) += 1;
        ASSERT_EQ(engine::Overlap(zone, body), overlaps) << "case " << i << ", margin " << margin;
        ASSERT_EQ(engine::Overlap(body, zone), overlaps) << "case " << i << ", margin " << margin;
    }
    EXPECT_GT(overlapping, 3000);
    EXPECT_GT(apart, 3000);
}

// A box's bounds are read off its rotation's columns; they must be those of its three axes turned
// one by one, to the last bit (a body resting on the ground stands on their lowest point).
TEST(PhysicsShapeBoundsTest, ABoxsBoundsAreThoseOfItsTurnedAxes) {
    std::mt19937 random(5);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    auto abs = [](Vector3 v) { return Vector3(std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)); };
    for (int i = 0; i < 5000; ++i) {
        // Level, turned about one axis and turned every way, as the game's boxes are.
        const Quaternion turn = i % 3 == 0   ? Quaternion::identity()
                                : i % 3 == 1 ? Quaternion::Euler(0, uniform(-180, 180), 0)
                                             : Quaternion::Euler(uniform(-180, 180), uniform(-180, 180), uniform(-180, 180));
        const Vector3 half(uniform(0, 5), uniform(0, 5), i % 7 == 0 ? 0.0f : uniform(0, 5));
        const WorldShape box = WorldShape::Box(Vector3(uniform(-50, 50), uniform(-5, 5), uniform(-50, 50)), turn, half);
        const Vector3 extents = abs(turn * Vector3::right()) * half.x + abs(turn * Vector3::up()) * half.y +
                                abs(turn * Vector3::forward()) * half.z;
        const engine::Bounds bounds = box.bounds();
        ASSERT_TRUE(bounds.extents.x == extents.x && bounds.extents.y == extents.y && bounds.extents.z == extents.z)
            << "case " << i;
        ASSERT_TRUE(bounds.center.x == box.a.x && bounds.center.y == box.a.y && bounds.center.z == box.a.z);
    }
}

// An upright capsule wholly over or under a level (or only turned) box is met by a shortcut of the
// search; the same capsule given far end first meets it through the whole search. Seeded: the gap
// stays clear of exact touching, where single precision could answer either way.
TEST(PhysicsShapePenetrationTest, AnUprightCapsuleOverOrUnderABoxMeetsItAsTheFullSearchDoes) {
    std::mt19937 random(5);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    int hits = 0;
    for (int i = 0; i < 4000; ++i) {
        const Vector3 half(uniform(0.1f, 6), uniform(0.1f, 2), uniform(0.1f, 6));
        const WorldShape box = WorldShape::Box(Vector3(uniform(-20, 20), uniform(-3, 3), uniform(-20, 20)),
                                               Quaternion::Euler(0, i % 2 == 0 ? 0 : uniform(-180, 180), 0), half);
        const float radius = uniform(0.1f, 0.8f);
        const float length = uniform(0.01f, 2);
        const float gap = uniform(0.001f, 1.5f) * radius;  // of the nearer end from the face
        if (std::abs(gap - radius) < 1e-3f) continue;
        const float side = i % 3 == 0 ? -1.0f : 1.0f;  // under or over
        const Vector3 across(uniform(-half.x - 1, half.x + 1), 0, uniform(-half.z - 1, half.z + 1));
        const Vector3 nearEnd = box.a + box.rotation * (across + Vector3(0, side * (half.y + gap), 0));
        const Vector3 farEnd = nearEnd + Vector3(0, side * length, 0);
        engine::Penetration shortcut, search;
        const bool meets = engine::Penetrate(WorldShape::Capsule(nearEnd, farEnd, radius), box, shortcut);
        ASSERT_EQ(engine::Penetrate(WorldShape::Capsule(farEnd, nearEnd, radius), box, search), meets) << "case " << i;
        if (!meets) continue;
        ++hits;
        ExpectNear(shortcut.normal, search.normal, 1e-5f);
        EXPECT_NEAR(shortcut.depth, search.depth, 1e-5f) << "case " << i;
        ExpectNear(shortcut.point, search.point, 1e-5f);
    }
    EXPECT_GT(hits, 1000);
}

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

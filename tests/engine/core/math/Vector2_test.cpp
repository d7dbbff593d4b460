/*
 * Checks Vector2's helpers against small hand-computed cases, several built on the 3-4-5 triangle
 * so that lengths come out whole. Computed vectors go through ExpectNear, which allows for
 * rounding on each axis separately. Signed angles are in degrees and positive when turning
 * counter-clockwise.
 */
#include "engine/core/math/Vector2.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace engine {
namespace {

void ExpectNear(Vector2 actual, Vector2 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST(Vector2, EqualityToleratesDifferencesBelowOneHundredThousandth) {
    EXPECT_TRUE(Vector2(1.0f, 1.0f) == Vector2(1.0f + 9e-6f, 1.0f));
    EXPECT_TRUE(Vector2(1.0f, 1.0f) != Vector2(1.0f + 2e-5f, 1.0f));
    // Each axis is off by only 8e-6, but the distance is 8e-6 * sqrt(2), about 1.13e-5, so
    // equality has to measure the whole difference and not one axis at a time.
    EXPECT_TRUE(Vector2(0.0f, 0.0f) != Vector2(8e-6f, 8e-6f));
}

TEST(Vector2, NormalizedIsZeroAtOrBelowTheThreshold) {
    // Compared exactly, because ExpectNear's tolerance of 1e-5 would also accept the input left as
    // it was.
    EXPECT_EQ(Vector2(1e-5f, 0.0f).normalized().x, 0.0f);
    ExpectNear(Vector2(2e-5f, 0.0f).normalized(), Vector2(1.0f, 0.0f));
    ExpectNear(Vector2(3.0f, -4.0f).normalized(), Vector2(0.6f, -0.8f));
    Vector2 v(0.0f, 5.0f);
    v.Normalize();
    ExpectNear(v, Vector2(0.0f, 1.0f));
}

TEST(Vector2, MoveTowardsNeverOvershoots) {
    ExpectNear(Vector2::MoveTowards({0, 0}, {3, 4}, 10.0f), {3, 4});
    ExpectNear(Vector2::MoveTowards({0, 0}, {3, 4}, 2.5f), {1.5f, 2.0f});
    // A negative step moves away from the target: -5 along the direction (0.6, 0.8) gives (-3,
    // -4).
    ExpectNear(Vector2::MoveTowards({0, 0}, {3, 4}, -5.0f), {-3, -4});
}

TEST(Vector2, SignedAngleIsPositiveCounterClockwise) {
    EXPECT_FLOAT_EQ(Vector2::Angle(Vector2::right(), Vector2::up()), 90.0f);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90.0f);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::up(), Vector2::right()), -90.0f);
    EXPECT_FLOAT_EQ(Vector2::Angle(Vector2::right(), Vector2::left()), 180.0f);
    EXPECT_EQ(Vector2::Angle(Vector2::zero(), Vector2::up()), 0.0f);
    EXPECT_NEAR(Vector2::SignedAngle({1, 0}, {1, -1}), -45.0f, 1e-4f);
}

TEST(Vector2, PerpendicularTurnsCounterClockwise) {
    ExpectNear(Vector2::Perpendicular(Vector2::right()), Vector2::up());
}

TEST(Vector2, ReflectMirrorsAcrossTheNormal) {
    // The dot product with the normal is -1, so twice the normal is added: (1, -1) + (0, 2) = (1,
    // 1).
    ExpectNear(Vector2::Reflect({1, -1}, Vector2::up()), {1, 1});
}

TEST(Vector2, ClampMagnitudeShortensOnlyLongVectors) {
    ExpectNear(Vector2::ClampMagnitude({3, 4}, 2.5f), {1.5f, 2.0f});
    ExpectNear(Vector2::ClampMagnitude({3, 4}, 6.0f), {3, 4});
}

TEST(Vector2, LerpClampsTButLerpUnclampedExtrapolates) {
    ExpectNear(Vector2::Lerp({0, 0}, {2, 4}, 2.0f), {2, 4});
    ExpectNear(Vector2::LerpUnclamped({0, 0}, {2, 4}, 2.0f), {4, 8});
}

TEST(Vector2, IndexingOutOfRangeThrows) {
    Vector2 v(1, 2);
    v[1] = 5;
    EXPECT_EQ(v.y, 5.0f);
    EXPECT_THROW(v[2], std::out_of_range);
}

}  // namespace
}  // namespace engine

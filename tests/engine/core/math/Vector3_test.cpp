/*
 * Checks Vector3's helpers against hand-computed cases, then runs SmoothDamp over many frames to
 * check how it moves. The axes are left-handed, so signed angles are positive when turning
 * clockwise as seen from the tip of the axis. Zero vectors appear as input wherever a helper would
 * otherwise divide by a length of zero. The SmoothDamp tests share a fixture that holds the
 * velocity passed from one call to the next.
 */
#include "engine/core/math/Vector3.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace engine {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Vector3, EqualityToleratesDifferencesBelowOneHundredThousandth) {
    EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1, 2, 3.000009f));
    EXPECT_TRUE(Vector3(1, 2, 3) != Vector3(1, 2, 3.00002f));
    // Each axis differs by 6e-6, but the distance is 6e-6 * sqrt(3), about 1.04e-5, which is just
    // over the limit.
    EXPECT_TRUE(Vector3::zero() != Vector3(6e-6f, 6e-6f, 6e-6f));
}

TEST(Vector3, NormalizedIsZeroAtOrBelowTheThreshold) {
    struct Case {
        Vector3 input;
        Vector3 expected;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{1e-5f, 0, 0}, {0, 0, 0}},
        {{0, 0, 9e-6f}, {0, 0, 0}},
        {{0, 2e-5f, 0}, {0, 1, 0}},
        {{0, 3, 4}, {0, 0.6f, 0.8f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.input.x << ", " << c.input.y << ", " << c.input.z);
        ExpectNear(c.input.normalized(), c.expected);
        // Normalize works in place and normalized() returns a copy, so both are held to the same
        // threshold and result.
        Vector3 inPlace = c.input;
        inPlace.Normalize();
        ExpectNear(inPlace, c.expected);
    }
}

TEST(Vector3, CrossFollowsTheLeftHandedAxes) {
    ExpectNear(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
    ExpectNear(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
}

TEST(Vector3, MoveTowardsNeverOvershoots) {
    Vector3 from(1, 1, 1);
    Vector3 to(1, 1, 11);
    ExpectNear(Vector3::MoveTowards(from, to, 4.0f), {1, 1, 5});
    ExpectNear(Vector3::MoveTowards(from, to, 10.0f), to);
    ExpectNear(Vector3::MoveTowards(from, to, 1000.0f), to);
    // With no distance left there is no direction to divide out, and the result must still be the
    // target rather than NaN.
    ExpectNear(Vector3::MoveTowards(to, to, 1.0f), to);
}

TEST(Vector3, AngleIsUnsignedAndZeroForZeroVectors) {
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::forward(), Vector3::right()), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::forward(), Vector3::back()), 180.0f);
    // Neither input has unit length: the cosine is 10 / (2 * sqrt(50)), about 0.707, which is 45
    // degrees.
    EXPECT_FLOAT_EQ(Vector3::Angle({2, 0, 0}, {5, 0, 5}), 45.0f);
    EXPECT_EQ(Vector3::Angle(Vector3::zero(), Vector3::right()), 0.0f);
    // The cosine of equal vectors can round to slightly off 1, and acos gives NaN above 1. The
    // exact zero leaves no room for either.
    EXPECT_EQ(Vector3::Angle({1, 1, 1}, {1, 1, 1}), 0.0f);
}

TEST(Vector3, SignedAngleIsPositiveClockwiseAboutTheAxis) {
    // Looking down from +y, turning from forward to right is clockwise.
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90.0f);
    // The same turn seen from the other side: flipping the axis flips the sign.
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::down()), -90.0f);
    // Only the direction of the axis counts, so its length of 3 must not scale the angle.
    EXPECT_NEAR(Vector3::SignedAngle({0, 0, 1}, {1, 0, -1}, {0, 3, 0}), 135.0f, 1e-4f);
}

TEST(Vector3, ProjectKeepsOnlyThePartAlongTheNormal) {
    // The normal need not have unit length: the dot product 10 is divided by the squared length
    // 25, and 0.4 * (0, 5, 0) = (0, 2, 0).
    ExpectNear(Vector3::Project({1, 2, 3}, {0, 5, 0}), {0, 2, 0});
    ExpectNear(Vector3::Project({1, 2, 3}, Vector3::zero()), Vector3::zero());
}

TEST(Vector3, ProjectOnPlaneRemovesThePartAlongTheNormal) {
    ExpectNear(Vector3::ProjectOnPlane({1, 2, 3}, Vector3::up()), {1, 0, 3});
    ExpectNear(Vector3::ProjectOnPlane({1, 2, 3}, {0, -7, 0}), {1, 0, 3});
    // A zero normal defines no plane, so there is nothing to remove and the vector comes back
    // unchanged.
    ExpectNear(Vector3::ProjectOnPlane({1, 2, 3}, Vector3::zero()), {1, 2, 3});

    Vector3 normal(1, 1, 0);
    // The dot product is 3 - 1 = 2 and the normal's squared length is 2, so exactly one normal is
    // subtracted: (3, -1, 2) - (1, 1, 0) = (2, -2, 2).
    Vector3 onPlane = Vector3::ProjectOnPlane({3, -1, 2}, normal);
    EXPECT_NEAR(Vector3::Dot(onPlane, normal), 0.0f, 1e-5f);
    ExpectNear(onPlane, {2, -2, 2});
}

TEST(Vector3, ClampMagnitudeShortensOnlyLongVectors) {
    ExpectNear(Vector3::ClampMagnitude({0, 3, 4}, 1.0f), {0, 0.6f, 0.8f});
    ExpectNear(Vector3::ClampMagnitude({0, 3, 4}, 5.0f), {0, 3, 4});
}

TEST(Vector3, ReflectMirrorsAcrossTheNormal) {
    ExpectNear(Vector3::Reflect({1, -1, 2}, Vector3::up()), {1, 1, 2});
}

TEST(Vector3, LerpClampsTButLerpUnclampedExtrapolates) {
    ExpectNear(Vector3::Lerp({0, 0, 0}, {2, 4, 6}, 0.5f), {1, 2, 3});
    ExpectNear(Vector3::Lerp({0, 0, 0}, {2, 4, 6}, -1.0f), {0, 0, 0});
    ExpectNear(Vector3::LerpUnclamped({0, 0, 0}, {2, 4, 6}, -1.0f), {-2, -4, -6});
}

TEST(Vector3, IndexingOutOfRangeThrows) {
    Vector3 v(1, 2, 3);
    v[2] = 7;
    EXPECT_EQ(v.z, 7.0f);
    EXPECT_THROW(v[3], std::out_of_range);
    EXPECT_THROW(v[-1], std::out_of_range);
}

class Vector3SmoothDamp : public ::testing::Test {
protected:
    static constexpr float kDeltaTime = 1.0f / 30.0f;
    // SmoothDamp reads this and writes it back, so it must be kept between frames. Each test
    // starts again from zero.
    Vector3 velocity;
};

TEST_F(Vector3SmoothDamp, ConvergesAlongTheLineWithoutOvershoot) {
    const Vector3 target(3, 0, 4);
    Vector3 position;
    float previousDistance = Vector3::Distance(position, target);
    // 90 frames of 1/30 s are 3 s, ten times the smooth time, which is long enough to settle
    // within 0.01.
    for (int frame = 0; frame < 90; ++frame) {
        position = Vector3::SmoothDamp(position, target, velocity, 0.3f, Mathf::Infinity, kDeltaTime);
        float distance = Vector3::Distance(position, target);
        ASSERT_LE(distance, previousDistance) << "frame " << frame;
        // Negative while the position is short of the target (-25 at the start) and positive once
        // it has gone beyond it. The small allowance is for rounding.
        ASSERT_LE(Vector3::Dot(position - target, target), 1e-5f) << "passed the target on frame " << frame;
        previousDistance = distance;
    }
    ExpectNear(position, target, 0.01f);
}

TEST_F(Vector3SmoothDamp, LandsOnTheTargetInsteadOfPassingIt) {
    // At this speed a step of a whole second would carry the position far beyond the target 1 unit
    // away. It has to stop there exactly and lose its velocity, hence the zero tolerances below.
    velocity = {0, 0, 100};
    Vector3 position = Vector3::SmoothDamp(Vector3::zero(), Vector3::forward(), velocity, 0.1f, Mathf::Infinity, 1.0f);
    ExpectNear(position, Vector3::forward(), 0.0f);
    ExpectNear(velocity, Vector3::zero(), 0.0f);
}

TEST_F(Vector3SmoothDamp, MaxSpeedLimitsTheDistanceCovered) {
    Vector3 position;
    for (int frame = 0; frame < 30; ++frame) {
        position = Vector3::SmoothDamp(position, {0, 60, 80}, velocity, 0.5f, 2.0f, kDeltaTime);
    }
    // The target is 100 units away, but 30 frames last 1 s, so a top speed of 2 allows at most 2
    // units. The lower bound shows that it did move.
    EXPECT_LE(position.magnitude(), 2.0f);
    EXPECT_GT(position.magnitude(), 1.0f);
    // The limit must shorten the movement as a whole. Limiting y and z separately would bend the
    // path away from the target's direction.
    EXPECT_NEAR(Vector3::Angle(position, {0, 3, 4}), 0.0f, 0.01f);
}

}  // namespace
}  // namespace engine

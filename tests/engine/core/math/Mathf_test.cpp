/*
 * Checks the scalar maths helpers: rounding, clamping, blending, wrapping, angles in degrees and
 * damped motion. Most tests compare single calls with values worked out by hand, chosen at ties,
 * zeros, negative inputs and range ends. The damping tests differ: they feed position and velocity
 * back in, frame after frame. Exact comparison is used where the result must be the very value,
 * and a float tolerance where arithmetic may round.
 */
#include "engine/core/math/Mathf.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Mathf, RoundToIntRoundsHalfToEven) {
    struct Case {
        float value;
        int expected;
    };
    // Halves go to the even neighbour, so 1.5 and 2.5 both give 2. The last three cases are not
    // ties and go to the nearest integer.
    const Case cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {-0.5f, 0}, {-1.5f, -2},
                          {-2.5f, -2}, {2.4f, 2}, {2.6f, 3}, {-2.6f, -3}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.expected) << c.value;
    }
}

TEST(Mathf, FloorAndCeilToIntGoDownAndUpForNegatives) {
    // A plain cast to int would cut towards zero and give -1.
    EXPECT_EQ(Mathf::FloorToInt(-1.5f), -2);
    EXPECT_EQ(Mathf::CeilToInt(-1.5f), -1);
    EXPECT_EQ(Mathf::FloorToInt(2.0f), 2);
    EXPECT_EQ(Mathf::CeilToInt(2.0001f), 3);
}

TEST(Mathf, SignCountsZeroAsPositive) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    // Negative zero compares equal to zero, so a test of the sign bit alone would give the wrong
    // answer here.
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
    EXPECT_EQ(Mathf::Sign(2.0f), 1.0f);
}

TEST(Mathf, MixedIntAndFloatArgumentsPickTheFloatOverload) {
    // With the int overload 0.5 would be cut to 0 before the comparison.
    EXPECT_EQ(Mathf::Min(0.5f, 1), 0.5f);
    EXPECT_EQ(Mathf::Max(2, 3), 3);
    EXPECT_EQ(Mathf::Clamp(1.5f, 0, 1), 1.0f);
    EXPECT_EQ(Mathf::Clamp(-4, 0, 10), 0);
}

TEST(Mathf, LerpClampsTButLerpUnclampedExtrapolates) {
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, 0.5f), 3.0f);
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, -1.0f), 2.0f);
    // 2 + (4 - 2) * 1.5 = 5, where the clamped form stops at 4.
    EXPECT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, -1.0f), 0.0f);
}

TEST(Mathf, InverseLerpClampsAndIsZeroForAnEmptyRange) {
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    // The range may run downwards: (3.5 - 4) / (2 - 4) = 0.25.
    EXPECT_EQ(Mathf::InverseLerp(4.0f, 2.0f, 3.5f), 0.25f);
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 10.0f), 1.0f);
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, -10.0f), 0.0f);
    // Dividing by the empty range would be 0 / 0, so it needs an answer of its own.
    EXPECT_EQ(Mathf::InverseLerp(3.0f, 3.0f, 3.0f), 0.0f);
}

TEST(Mathf, RepeatAndPingPongWrapNegativeAndLargeValues) {
    EXPECT_FLOAT_EQ(Mathf::Repeat(7.0f, 3.0f), 1.0f);
    // The result lies in 0 up to but not including the length: -1 is lifted by one length to 2,
    // and 3 itself wraps to 0.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 3.0f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(3.0f, 3.0f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(2.0f, 3.0f), 2.0f);
    // With length 3 the pattern repeats every 6. 4 is one past the peak and comes back to 2; -1 is
    // the same place as 5 and gives 1.
    EXPECT_FLOAT_EQ(Mathf::PingPong(4.0f, 3.0f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(7.0f, 3.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(-1.0f, 3.0f), 1.0f);
}

TEST(Mathf, DeltaAngleTakesTheShortWayRound) {
    struct Case {
        float current, target, expected;
    };
    // A half turn is reported as +180, also when it comes from 540. -190 is shorter the other way
    // round, as 170.
    const Case cases[] = {{350.0f, 10.0f, 20.0f}, {10.0f, 350.0f, -20.0f}, {0.0f, 180.0f, 180.0f},
                          {0.0f, 540.0f, 180.0f}, {0.0f, -190.0f, 170.0f}, {720.0f, 45.0f, 45.0f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.current, c.target), c.expected) << c.current << " -> " << c.target;
    }
}

TEST(Mathf, LerpAngleCrossesZeroWithoutUnwrapping) {
    // The short way from 350 to 10 is +20, and half of it gives 360, which is not wrapped to 0.
    // Callers must expect results outside 0 to 360.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(10.0f, 350.0f, 0.5f), 0.0f);
    // t is clamped to 1, so the result is 10 - 20 = -10 and not 350.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(10.0f, 350.0f, 2.0f), -10.0f);
}

TEST(Mathf, MoveTowardsStopsAtTheTarget) {
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 1.0f, 5.0f), 1.0f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    EXPECT_EQ(Mathf::MoveTowards(5.0f, 5.0f, 0.0f), 5.0f);
}

TEST(Mathf, MoveTowardsAngleGoesTheShortWayAndStopsAtTheTarget) {
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(10.0f, 350.0f, 5.0f), 5.0f);
    // The 20 degrees left are within the limit, so the target itself comes back, as 10 and not as
    // 370.
    EXPECT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f);
}

TEST(Mathf, ApproximatelyIsRelativeForLargeValuesAndTightNearZero) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    // 0.05 is far more than the first pair differs by, but only 5e-7 of the value.
    EXPECT_TRUE(Mathf::Approximately(100000.0f, 100000.05f));
    // Near zero a relative measure gives no slack, so even 1e-30 counts as different, while
    // Epsilon does not.
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, Mathf::Epsilon));
}

class MathfSmoothDamp : public ::testing::Test {
protected:
    static constexpr float kDeltaTime = 1.0f / 30.0f;
    // SmoothDamp reads and updates this on each call, so one test's frames depend on one another.
    // The fixture is built anew for each test, which starts it at 0.
    float velocity = 0.0f;
};

TEST_F(MathfSmoothDamp, ConvergesWithoutOvershoot) {
    float position = 0.0f;
    float previous = position;
    // 90 frames are 3 s, ten times the smoothing time, which is enough to settle.
    for (int frame = 0; frame < 90; ++frame) {
        position = Mathf::SmoothDamp(position, 10.0f, velocity, 0.3f, Mathf::Infinity, kDeltaTime);
        ASSERT_GE(position, previous) << "frame " << frame;
        ASSERT_LE(position, 10.0f) << "frame " << frame;
        previous = position;
    }
    EXPECT_NEAR(position, 10.0f, 0.01f);
    EXPECT_NEAR(velocity, 0.0f, 0.1f);
}

TEST_F(MathfSmoothDamp, LandsOnTheTargetInsteadOfPassingIt) {
    // At this speed a single 1 s step would carry far past the target. The result must be the
    // target itself, with the velocity cleared so the next call does not drift off.
    velocity = 100.0f;
    float position = Mathf::SmoothDamp(0.0f, 1.0f, velocity, 0.1f, Mathf::Infinity, 1.0f);
    EXPECT_EQ(position, 1.0f);
    EXPECT_EQ(velocity, 0.0f);
}

TEST_F(MathfSmoothDamp, MaxSpeedLimitsTheDistanceCovered) {
    const float maxSpeed = 2.0f;
    float position = 0.0f;
    // 30 frames make 1 s, so at speed 2 at most 2 units can be covered. The lower bound shows that
    // the limit slows the motion without stopping it.
    for (int frame = 0; frame < 30; ++frame) {
        position = Mathf::SmoothDamp(position, 100.0f, velocity, 0.5f, maxSpeed, kDeltaTime);
    }
    EXPECT_LE(position, maxSpeed * 1.0f);
    EXPECT_GT(position, maxSpeed * 0.5f);
}

}  // namespace
}  // namespace engine

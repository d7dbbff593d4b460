/*
 * Checks rotations: building them from angles, axes and directions, reading angles back,
 * composing, comparing and blending. Since q and -q turn a vector alike, results are mostly
 * compared by the angle between rotations or by where they send an axis, and by components only
 * where these matter. Angles are in degrees and the axes are left-handed. Special inputs such as
 * zero vectors, opposite directions and straight up or down have cases of their own.
 */
#include "engine/core/math/Quaternion.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Compares rotations, so q and -q count as the same.
void ExpectSameRotation(Quaternion actual, Quaternion expected, float toleranceDegrees = 0.01f) {
    // The bound is strict, so a tolerance of 0 would fail even for equal rotations.
    EXPECT_LT(Quaternion::Angle(actual, expected), toleranceDegrees)
        << "actual (" << actual.x << ", " << actual.y << ", " << actual.z << ", " << actual.w << ")";
}

// Goes through DeltaAngle, so 359.99 and 0 count as close. It compares each angle by itself: two
// triples for the same rotation can still fail.
void ExpectSameAngles(Vector3 actual, Vector3 expected, float toleranceDegrees) {
    EXPECT_NEAR(Mathf::DeltaAngle(actual.x, expected.x), 0.0f, toleranceDegrees) << "x " << actual.x;
    EXPECT_NEAR(Mathf::DeltaAngle(actual.y, expected.y), 0.0f, toleranceDegrees) << "y " << actual.y;
    EXPECT_NEAR(Mathf::DeltaAngle(actual.z, expected.z), 0.0f, toleranceDegrees) << "z " << actual.z;
}

TEST(Quaternion, DefaultIsTheIdentity) {
    Quaternion q;
    // w has to be 1; four zeros would not be a rotation.
    EXPECT_EQ(q.w, 1.0f);
    ExpectNear(q * Vector3(1, 2, 3), {1, 2, 3});
}

TEST(Quaternion, EulerTurnsTheLeftHandedAxes) {
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
    // A positive pitch tips the view downwards.
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down());
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up());
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
    const Vector3 angles[] = {{30, 60, 90}, {-45, 10, 200}, {80, 270, 15}};
    for (Vector3 e : angles) {
        SCOPED_TRACE(testing::Message() << e.x << ", " << e.y << ", " << e.z);
        // The rightmost factor acts first, so this reads z, then x, then y.
        Quaternion composed = Quaternion::Euler(0, e.y, 0) * Quaternion::Euler(e.x, 0, 0) * Quaternion::Euler(0, 0, e.z);
        ExpectSameRotation(Quaternion::Euler(e), composed, 1e-3f);
    }
}

TEST(Quaternion, EulerAnglesRoundTripsAnglesInTheCanonicalRange) {
    // Here x stays within 0 to 90 or 270 to 360, and y and z within 0 to 360. Only such triples
    // come back as they went in.
    const Vector3 angles[] = {
        {0, 0, 0},       {10, 20, 30},    {350, 180, 5},  {45, 300, 200}, {80, 10, 350},
        {89, 45, 30},    {89.9f, 30, 20}, {271, 100, 60}, {300, 0, 0},    {0, 359.5f, 0.5f},
        {0, 0, 180},     {0, 180, 0},     {5, 90, 270},   {275, 359, 1},
    };
    for (Vector3 e : angles) {
        SCOPED_TRACE(testing::Message() << e.x << ", " << e.y << ", " << e.z);
        // The tolerance is wide because pitches near 90, such as 89.9, lose precision when angles
        // are read back.
        ExpectSameAngles(Quaternion::Euler(e).eulerAngles(), e, 0.05f);
    }
}

TEST(Quaternion, EulerAnglesOfAnyRotationRebuildsIt) {
    // These lie outside that range or at its poles, so other numbers may come back: a pitch of 120
    // is the same rotation as (60, 180, 180). The test therefore rebuilds the rotation and
    // compares that.
    const Vector3 angles[] = {{120, 0, 0}, {-100, 45, 45}, {180, 180, 180}, {90, 30, 20},
                              {-90, 30, 20}, {89.99f, 30, 20}, {-89.99f, 200, 100}, {400, -30, 725}};
    for (Vector3 e : angles) {
        SCOPED_TRACE(testing::Message() << e.x << ", " << e.y << ", " << e.z);
        Quaternion q = Quaternion::Euler(e);
        Vector3 back = q.eulerAngles();
        for (float a : {back.x, back.y, back.z}) {
            // Rounding may leave an angle a hair below zero, but 360 itself must not be returned.
            EXPECT_GT(a, -0.006f);
            EXPECT_LT(a, 360.0f);
        }
        ExpectSameRotation(Quaternion::Euler(back), q, 0.02f);
    }
}

TEST(Quaternion, EulerAnglesInGimbalLockFoldsZIntoY) {
    // Pitched straight down, y and z turn about the same axis (y - z counts); pitched straight up,
    // they add.
    ExpectSameAngles(Quaternion::Euler(90, 30, 20).eulerAngles(), {90, 10, 0}, 0.01f);
    // 30 + 20 = 50 goes to y and z is reported as 0, as the split between the two cannot be
    // recovered.
    ExpectSameAngles(Quaternion::Euler(270, 30, 20).eulerAngles(), {270, 50, 0}, 0.01f);
}

TEST(Quaternion, LookRotationPointsForwardAtTheTarget) {
    // The lengths vary, so the input must be normalized. The last direction is almost straight up,
    // where the level right side is hardest to find.
    const Vector3 directions[] = {{0, 0, 1}, {0, 0, -5}, {1, 0, 0}, {3, 2, -1}, {-1, -4, 0.5f}, {0.001f, 1, 0}};
    for (Vector3 d : directions) {
        SCOPED_TRACE(testing::Message() << d.x << ", " << d.y << ", " << d.z);
        Quaternion q = Quaternion::LookRotation(d);
        ExpectNear(q * Vector3::forward(), d.normalized());
        // No roll: the right side stays level and the top stays on the upper side.
        EXPECT_NEAR((q * Vector3::right()).y, 0.0f, 1e-5f);
        EXPECT_GT((q * Vector3::up()).y, 0.0f);
    }
}

TEST(Quaternion, LookRotationRollsTowardsTheGivenUp) {
    Quaternion q = Quaternion::LookRotation(Vector3::forward(), Vector3::right());
    ExpectNear(q * Vector3::forward(), Vector3::forward());
    // Forward is already met, so the given up direction can only decide the roll.
    ExpectNear(q * Vector3::up(), Vector3::right());
}

TEST(Quaternion, LookRotationOfZeroIsIdentity) {
    ExpectSameRotation(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity(), 1e-4f);
    // Checked apart because the angle above would also accept -1.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()).w, 1.0f);
}

TEST(Quaternion, LookRotationAlongUpTakesTheShortestTurn) {
    // Looking along the default up leaves no level right side to derive. The expected answer is a
    // pure pitch, 270 for up and 90 for down, with no yaw or roll.
    Quaternion up = Quaternion::LookRotation(Vector3::up());
    ExpectNear(up * Vector3::forward(), Vector3::up());
    ExpectSameAngles(up.eulerAngles(), {270, 0, 0}, 0.01f);
    Quaternion down = Quaternion::LookRotation(Vector3::down());
    ExpectNear(down * Vector3::forward(), Vector3::down());
    ExpectSameAngles(down.eulerAngles(), {90, 0, 0}, 0.01f);
}

TEST(Quaternion, FromToRotationTakesFromOntoTo) {
    struct Case {
        Vector3 from, to;
    };
    // Covers unequal lengths, equal directions and opposite ones. For exact opposites the cross
    // product is zero and gives no axis, so some perpendicular one must be used; the last pair is
    // almost in that state.
    const Case cases[] = {{{0, 0, 1}, {1, 0, 0}},  {{2, 0, 0}, {0, 0, 3}},   {{1, 2, 3}, {-3, 1, 0}},
                          {{0, 0, 1}, {0, 0, -1}}, {{1, 1, 0}, {-1, -1, 0}}, {{1, 0, 0}, {1, 0, 0}},
                          {{0, 1, 0}, {0.0001f, -1, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.x << ", " << c.from.y << ", " << c.from.z << " -> " << c.to.x
                                        << ", " << c.to.y << ", " << c.to.z);
        Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
        ExpectNear(q * c.from.normalized(), c.to.normalized());
        // Many rotations take from onto to. Only the shortest has the same angle as the two
        // vectors, so this rules out extra twist.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), q), Vector3::Angle(c.from, c.to), 0.01f);
    }
    // A zero vector has no direction, so no turn is made.
    ExpectSameRotation(Quaternion::FromToRotation(Vector3::zero(), Vector3::up()), Quaternion::identity());
}

TEST(Quaternion, AngleAxisAcceptsUnnormalizedAxesAndIgnoresZeroOnes) {
    ExpectSameRotation(Quaternion::AngleAxis(90, Vector3::up()), Quaternion::Euler(0, 90, 0));
    // An axis five units long must not change the angle.
    ExpectSameRotation(Quaternion::AngleAxis(90, {0, 5, 0}), Quaternion::Euler(0, 90, 0));
    ExpectSameRotation(Quaternion::AngleAxis(-30, Vector3::right()), Quaternion::Euler(-30, 0, 0));
    ExpectSameRotation(Quaternion::AngleAxis(45, Vector3::zero()), Quaternion::identity());
}

TEST(Quaternion, InverseUndoesTheRotation) {
    Quaternion q = Quaternion::Euler(20, -70, 130);
    ExpectSameRotation(q * Quaternion::Inverse(q), Quaternion::identity(), 1e-3f);
    // Undoes the turn on a vector as well, with the inverse on the left because it acts last.
    ExpectNear(Quaternion::Inverse(q) * (q * Vector3(1, 2, 3)), {1, 2, 3}, 1e-5f);
}

TEST(Quaternion, CompositionAppliesTheRightHandSideFirst) {
    Quaternion yaw = Quaternion::Euler(0, 90, 0);
    Quaternion pitch = Quaternion::Euler(90, 0, 0);
    ExpectNear((yaw * pitch) * Vector3::forward(), yaw * (pitch * Vector3::forward()));
    // Pitch comes first and sends forward down, along the yaw axis, so the yaw changes nothing. In
    // the other order yaw sends it right, along the pitch axis.
    ExpectNear((yaw * pitch) * Vector3::forward(), Vector3::down());
    ExpectNear((pitch * yaw) * Vector3::forward(), Vector3::right());
}

TEST(Quaternion, AngleIsBetweenRotationsIgnoringSign) {
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 30, 0), Quaternion::Euler(0, -30, 0)), 60.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 0, 180)), 180.0f, 1e-3f);
    Quaternion q = Quaternion::Euler(10, 20, 30);
    Quaternion negated(-q.x, -q.y, -q.z, -q.w);
    // The dot product of q and -q is about -1, so the angle has to be taken from its size alone.
    EXPECT_EQ(Quaternion::Angle(q, negated), 0.0f);
}

TEST(Quaternion, EqualityComparesTheDotNotTheRotation) {
    Quaternion q = Quaternion::Euler(10, 20, 30);
    // A hundredth of a degree changes the dot by only about 4e-9, too little for a float near 1. A
    // whole degree changes it by about 4e-5.
    EXPECT_TRUE(q == Quaternion::Euler(10, 20, 30.01f));
    EXPECT_FALSE(q == Quaternion::Euler(10, 20, 31));
    // The same rotation, yet unequal, because the dot is near -1. Use Angle to compare rotations.
    EXPECT_FALSE(q == Quaternion(-q.x, -q.y, -q.z, -q.w));
}

TEST(Quaternion, SlerpIsExactAtTheEndsAndHalfwayInAngle) {
    const Quaternion a = Quaternion::Euler(0, 0, 0);
    const Quaternion b = Quaternion::Euler(0, 120, 0);
    ExpectSameRotation(Quaternion::Slerp(a, b, 0.0f), a, 1e-3f);
    ExpectSameRotation(Quaternion::Slerp(a, b, 1.0f), b, 1e-3f);
    ExpectSameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 60, 0), 1e-3f);
    // The quarter point tells a true slerp from a normalized straight blend, which would give
    // about 27.8 degrees. At one half the two agree.
    ExpectSameRotation(Quaternion::Slerp(a, b, 0.25f), Quaternion::Euler(0, 30, 0), 1e-3f);
}

TEST(Quaternion, SlerpClampsTButSlerpUnclampedExtrapolates) {
    const Quaternion a = Quaternion::identity();
    const Quaternion b = Quaternion::Euler(0, 60, 0);
    ExpectSameRotation(Quaternion::Slerp(a, b, 2.0f), b, 1e-3f);
    ExpectSameRotation(Quaternion::Slerp(a, b, -1.0f), a, 1e-3f);
    // Twice the turn of 60 degrees, carried on past b.
    ExpectSameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 120, 0), 1e-3f);
}

TEST(Quaternion, SlerpTakesTheShorterArc) {
    const Quaternion a = Quaternion::identity();
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    // The same rotation as b but with a negative dot to a. Blended without a change of sign, the
    // halfway point would lie at -135 degrees and not at 45.
    const Quaternion negatedB(-b.x, -b.y, -b.z, -b.w);
    ExpectSameRotation(Quaternion::Slerp(a, negatedB, 0.5f), Quaternion::Euler(0, 45, 0), 1e-3f);
    ExpectSameRotation(Quaternion::Lerp(a, negatedB, 0.5f), Quaternion::Euler(0, 45, 0), 1e-3f);
}

TEST(Quaternion, SlerpBetweenCloseRotationsStaysNormalizedAndOnTheArc) {
    const Quaternion a = Quaternion::Euler(0, 10, 0);
    const Quaternion b = Quaternion::Euler(0, 20, 0);
    // Over small arcs the sine that the slerp formula divides by gets small, so length and angle
    // are both checked.
    Quaternion mid = Quaternion::Slerp(a, b, 0.5f);
    EXPECT_NEAR(Quaternion::Dot(mid, mid), 1.0f, 1e-5f);
    ExpectSameRotation(mid, Quaternion::Euler(0, 15, 0), 1e-3f);
}

TEST(Quaternion, LerpIsNormalizedAndClamped) {
    Quaternion q = Quaternion::Lerp(Quaternion::identity(), Quaternion::Euler(0, 90, 0), 0.5f);
    // The plain average of these two has a length of about 0.92, so Lerp must normalize it.
    EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    ExpectSameRotation(q, Quaternion::Euler(0, 45, 0), 1e-3f);
    ExpectSameRotation(Quaternion::Lerp(Quaternion::identity(), Quaternion::Euler(0, 90, 0), 3.0f),
                       Quaternion::Euler(0, 90, 0), 1e-3f);
}

TEST(Quaternion, RotateTowardsTurnsByAtMostTheLimit) {
    const Quaternion from = Quaternion::Euler(0, 0, 0);
    const Quaternion to = Quaternion::Euler(0, 90, 0);
    Quaternion step = Quaternion::RotateTowards(from, to, 30.0f);
    EXPECT_NEAR(Quaternion::Angle(from, step), 30.0f, 1e-2f);
    EXPECT_NEAR(Quaternion::Angle(step, to), 60.0f, 1e-2f);

    // A limit beyond the 90 degrees left must stop at the target.
    ExpectSameRotation(Quaternion::RotateTowards(from, to, 120.0f), to, 1e-3f);
    ExpectSameRotation(Quaternion::RotateTowards(from, to, 0.0f), from, 1e-3f);
    // With no angle left there is nothing to divide the step by, and the target is returned.
    ExpectSameRotation(Quaternion::RotateTowards(to, to, 5.0f), to, 1e-3f);

    // A negative limit turns away from the target: 90 + 30 = 120 degrees apart.
    Quaternion away = Quaternion::RotateTowards(from, to, -30.0f);
    EXPECT_NEAR(Quaternion::Angle(away, to), 120.0f, 1e-2f);
}

TEST(Quaternion, NormalizedScalesToUnitLengthAndZeroBecomesIdentity) {
    Quaternion q = Quaternion(0, 0, 0, 2).normalized();
    EXPECT_FLOAT_EQ(q.w, 1.0f);
    Quaternion scaled = Quaternion(1, 2, 3, 4).normalized();
    EXPECT_NEAR(Quaternion::Dot(scaled, scaled), 1.0f, 1e-6f);
    // A zero quaternion has no length to divide by and becomes the identity. Normalize changes the
    // object itself, while normalized returns the result.
    Quaternion zero(0, 0, 0, 0);
    zero.Normalize();
    EXPECT_EQ(zero.w, 1.0f);
}

}  // namespace
}  // namespace engine

/*
 * Checks 4x4 matrices built from position, rotation and scale, their inverses and products, and
 * the two projections. Each matrix is judged mainly by where it sends points, since that fixes the
 * order of operations and the handedness. A small table of poses is shared by the tests that must
 * hold for any transform.
 */
#include "engine/core/math/Matrix4x4.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

void ExpectNear(const Matrix4x4& actual, const Matrix4x4& expected, float tolerance = 1e-4f) {
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            EXPECT_NEAR(actual(row, col), expected(row, col), tolerance) << "(" << row << ", " << col << ")";
        }
    }
}

struct Pose {
    Vector3 position;
    Vector3 euler;
    Vector3 scale;
};

// From the plain identity to uneven scales, a pitch close to 90 degrees and a far-off position. No
// scale is zero, because the inverse test needs every pose to be invertible.
const Pose kPoses[] = {
    {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
    {{1, 2, 3}, {0, 90, 0}, {2, 2, 2}},
    {{-5, 0.5f, 12}, {30, -45, 170}, {1, 3, 0.5f}},
    {{100, -40, 7}, {89, 10, 0}, {0.1f, 0.1f, 4}},
};

TEST(Matrix4x4, TRSScalesThenRotatesThenTranslates) {
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
    // Forward (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and moved to (3, 2, 3).
    // Another order would land elsewhere.
    ExpectNear(m.MultiplyPoint3x4(Vector3::forward()), {3, 2, 3});
    ExpectNear(m.MultiplyPoint(Vector3::forward()), {3, 2, 3});
    // Directions take the scale and rotation but not the translation.
    ExpectNear(m.MultiplyVector(Vector3::forward()), {2, 0, 0});
}

TEST(Matrix4x4, TRSMatchesRotatingTheScaledPoint) {
    const Vector3 point(0.3f, -2, 5);
    for (const Pose& pose : kPoses) {
        Quaternion rotation = Quaternion::Euler(pose.euler);
        Matrix4x4 m = Matrix4x4::TRS(pose.position, rotation, pose.scale);
        // The expected point is worked out with the quaternion alone, so an error in the matrix's
        // rotation part cannot cancel itself out.
        ExpectNear(m.MultiplyPoint3x4(point), pose.position + rotation * Vector3::Scale(point, pose.scale));
    }
}

TEST(Matrix4x4, InverseOfTRSRoundTrips) {
    const Vector3 point(4, -1, 2);
    for (const Pose& pose : kPoses) {
        SCOPED_TRACE(testing::Message() << pose.euler.x << ", " << pose.euler.y << ", " << pose.euler.z);
        Matrix4x4 m = Matrix4x4::TRS(pose.position, Quaternion::Euler(pose.euler), pose.scale);
        Matrix4x4 inverse = m.inverse();
        // Both orders are tried, since the product of matrices depends on order.
        ExpectNear(inverse * m, Matrix4x4::identity());
        ExpectNear(m * inverse, Matrix4x4::identity());
        ExpectNear(inverse.MultiplyPoint3x4(m.MultiplyPoint3x4(point)), point);
    }
}

TEST(Matrix4x4, InverseOfASingularMatrixIsZero) {
    // A y scale of 0 makes one column all zeros, so the determinant is 0 and no inverse exists.
    // The zero matrix stands for that.
    Matrix4x4 flat = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {1, 0, 1});
    ExpectNear(flat.inverse(), Matrix4x4::zero(), 0.0f);
}

TEST(Matrix4x4, ProductAppliesTheRightHandSideFirst) {
    Matrix4x4 move = Matrix4x4::TRS({10, 0, 0}, Quaternion::identity(), Vector3::one());
    Matrix4x4 turn = Matrix4x4::TRS(Vector3::zero(), Quaternion::Euler(0, 90, 0), Vector3::one());
    // turn comes first: forward becomes (1, 0, 0), then moves to 11. On the next line move comes
    // first, and the turn swings (10, 0, 1) round to (1, 0, -10).
    ExpectNear((move * turn).MultiplyPoint3x4(Vector3::forward()), {11, 0, 0});
    ExpectNear((turn * move).MultiplyPoint3x4(Vector3::forward()), {1, 0, -10});
}

TEST(Matrix4x4, PerspectiveMapsTheFrustumOntoClipSpace) {
    const float fov = 60.0f, aspect = 2.0f, zNear = 0.5f, zFar = 100.0f;
    Matrix4x4 p = Matrix4x4::Perspective(fov, aspect, zNear, zFar);
    // Half the height of the near plane: 0.5 * tan(30 degrees), about 0.289. Times the aspect it
    // gives half the width.
    float halfHeight = zNear * std::tan(fov * 0.5f * Mathf::Deg2Rad);
    // The view looks down -z.
    ExpectNear(p.MultiplyPoint({0, 0, -zNear}), {0, 0, -1});
    // Near and far map to -1 and 1. That needs the divide by w, which is why MultiplyPoint is used
    // here.
    ExpectNear(p.MultiplyPoint({0, 0, -zFar}), {0, 0, 1});
    ExpectNear(p.MultiplyPoint({halfHeight * aspect, halfHeight, -zNear}), {1, 1, -1});
    // Further away the frustum widens with depth: the same corner direction still lands on the edge.
    Vector3 deeperCorner = p.MultiplyPoint({-halfHeight * aspect * 4, -halfHeight * 4, -zNear * 4});
    // Four times the near distance and four times the offsets give the same x and y. Depth is left
    // out, as it does not grow evenly between the planes.
    EXPECT_NEAR(deeperCorner.x, -1.0f, 1e-4f);
    EXPECT_NEAR(deeperCorner.y, -1.0f, 1e-4f);
}

TEST(Matrix4x4, OrthoMapsTheBoxOntoClipSpace) {
    Matrix4x4 o = Matrix4x4::Ortho(-4, 8, -2, 6, 1, 21);
    ExpectNear(o.MultiplyPoint({-4, -2, -1}), {-1, -1, -1});
    ExpectNear(o.MultiplyPoint({8, 6, -21}), {1, 1, 1});
    // The middle of the box: (-4 + 8) / 2 = 2, (-2 + 6) / 2 = 2 and a depth of (1 + 21) / 2 = 11.
    ExpectNear(o.MultiplyPoint({2, 2, -11}), {0, 0, 0});
}

}  // namespace
}  // namespace engine

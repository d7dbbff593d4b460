/*
 * Builds and combines column-major 4x4 matrices: a transform from position, rotation and scale,
 * two camera projections, a full inverse and the product. Each function fills a fresh zeroed
 * result and returns it, so elements left unassigned are 0 and no operand is modified. Matrices
 * multiply column vectors, which puts the translation in m[12] to m[14] and makes the right-hand
 * factor act first.
 */
#include "engine/core/math/Matrix4x4.h"

#include <cmath>

namespace engine {

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion q, Vector3 scale) {
    float x = q.x * 2.0f, y = q.y * 2.0f, z = q.z * 2.0f;
    float xx = q.x * x, yy = q.y * y, zz = q.z * z;
    float xy = q.x * y, xz = q.x * z, yz = q.y * z;
    float wx = q.w * x, wy = q.w * y, wz = q.w * z;
    Matrix4x4 r;
    // Each rotated axis is a column, so scale.x multiplies the whole first column and scaling
    // happens before rotation. The doubled products assume a unit quaternion; a quarter turn about
    // z gives zz = 1 and wz = 1, so this column is (0, 1, 0).
    r.m[0] = (1.0f - (yy + zz)) * scale.x;
    r.m[1] = (xy + wz) * scale.x;
    r.m[2] = (xz - wy) * scale.x;
    r.m[4] = (xy - wz) * scale.y;
    r.m[5] = (1.0f - (xx + zz)) * scale.y;
    r.m[6] = (yz + wx) * scale.y;
    r.m[8] = (xz + wy) * scale.z;
    r.m[9] = (yz - wx) * scale.z;
    r.m[10] = (1.0f - (xx + yy)) * scale.z;
    r.m[12] = position.x;
    r.m[13] = position.y;
    r.m[14] = position.z;
    r.m[15] = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovDegrees, float aspect, float zNear, float zFar) {
    float cotangent = 1.0f / std::tan(fovDegrees * Mathf::Deg2Rad / 2.0f);
    float deltaZ = zNear - zFar;
    Matrix4x4 r;
    r(0, 0) = cotangent / aspect;
    r(1, 1) = cotangent;
    r(2, 2) = (zFar + zNear) / deltaZ;
    r(2, 3) = 2.0f * zNear * zFar / deltaZ;
    // Copies -z into w, so the later divide shrinks distant points. With zNear 1 and zFar 3 the
    // depth row is -2 and -3: z = -1 gives -1 / 1 = -1, and z = -3 gives 3 / 3 = 1.
    r(3, 2) = -1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 r;
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    r(2, 2) = -2.0f / (zFar - zNear);
    // Recentres the range after scaling: left 0 and right 800 give scale 0.0025 and offset -1, so
    // x = 800 lands on 1. Opposite bounds must differ, or these divisions have a zero divisor.
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(zFar + zNear) / (zFar - zNear);
    r(3, 3) = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::inverse() const {
    // Cofactor expansion through the 2x2 minors of the top and bottom row pairs.
    const float* a = m;
    float s0 = a[0] * a[5] - a[4] * a[1];
    float s1 = a[0] * a[9] - a[8] * a[1];
    float s2 = a[0] * a[13] - a[12] * a[1];
    float s3 = a[4] * a[9] - a[8] * a[5];
    float s4 = a[4] * a[13] - a[12] * a[5];
    float s5 = a[8] * a[13] - a[12] * a[9];
    float c5 = a[10] * a[15] - a[14] * a[11];
    float c4 = a[6] * a[15] - a[14] * a[7];
    float c3 = a[6] * a[11] - a[10] * a[7];
    float c2 = a[2] * a[15] - a[14] * a[3];
    float c1 = a[2] * a[11] - a[10] * a[3];
    float c0 = a[2] * a[7] - a[6] * a[3];
    // Each s minor (rows 0 and 1) pairs with the c minor (rows 2 and 3) of the two remaining
    // columns, hence indices summing to 5.
    float det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    // An exact test, because small determinants can be legitimate: a uniform scale of 0.001 has
    // one near 1e-9.
    if (det == 0.0f) return zero();
    float inv = 1.0f / det;
    Matrix4x4 r;
    float* b = r.m;
    b[0] = (a[5] * c5 - a[9] * c4 + a[13] * c3) * inv;
    b[1] = (-a[1] * c5 + a[9] * c2 - a[13] * c1) * inv;
    b[2] = (a[1] * c4 - a[5] * c2 + a[13] * c0) * inv;
    b[3] = (-a[1] * c3 + a[5] * c1 - a[9] * c0) * inv;
    b[4] = (-a[4] * c5 + a[8] * c4 - a[12] * c3) * inv;
    b[5] = (a[0] * c5 - a[8] * c2 + a[12] * c1) * inv;
    b[6] = (-a[0] * c4 + a[4] * c2 - a[12] * c0) * inv;
    b[7] = (a[0] * c3 - a[4] * c1 + a[8] * c0) * inv;
    b[8] = (a[7] * s5 - a[11] * s4 + a[15] * s3) * inv;
    b[9] = (-a[3] * s5 + a[11] * s2 - a[15] * s1) * inv;
    b[10] = (a[3] * s4 - a[7] * s2 + a[15] * s0) * inv;
    b[11] = (-a[3] * s3 + a[7] * s1 - a[11] * s0) * inv;
    b[12] = (-a[6] * s5 + a[10] * s4 - a[14] * s3) * inv;
    b[13] = (a[2] * s5 - a[10] * s2 + a[14] * s1) * inv;
    b[14] = (-a[2] * s4 + a[6] * s2 - a[14] * s0) * inv;
    b[15] = (a[2] * s3 - a[6] * s1 + a[10] * s0) * inv;
    return r;
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            r(row, col) = a(row, 0) * b(0, col) + a(row, 1) * b(1, col) + a(row, 2) * b(2, col) + a(row, 3) * b(3, col);
        }
    }
    return r;
}

}  // namespace engine

// A column-major 4x4 float matrix for composing transforms (translate, rotate, scale) and for the
// camera's projections, which use OpenGL-style clip space (view looks down -z, depth -1..1), as
// game code written for a C#-style engine expects. It is not a general linear algebra type.
#pragma once

#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"

namespace engine {

struct Matrix4x4 {
    // Column-major: element (row, col) lives at m[col * 4 + row]. Zero-initialized.
    float m[16] = {};

    float& operator()(int row, int col) { return m[col * 4 + row]; }
    float operator()(int row, int col) const { return m[col * 4 + row]; }

    static constexpr Matrix4x4 zero() { return {}; }
    static constexpr Matrix4x4 identity() {
        Matrix4x4 r;
        r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
        return r;
    }

    // Scales, then rotates, then translates.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    // OpenGL-style projections; fovDegrees is the vertical field of view.
    static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

    // The zero matrix when this one is singular.
    Matrix4x4 inverse() const;

    // With the perspective divide, for projection matrices.
    Vector3 MultiplyPoint(Vector3 p) const {
        float w = 1.0f / ((*this)(3, 0) * p.x + (*this)(3, 1) * p.y + (*this)(3, 2) * p.z + (*this)(3, 3));
        return MultiplyPoint3x4(p) * w;
    }
    // Affine transforms only: faster, ignores the bottom row.
    Vector3 MultiplyPoint3x4(Vector3 p) const {
        return {(*this)(0, 0) * p.x + (*this)(0, 1) * p.y + (*this)(0, 2) * p.z + (*this)(0, 3),
                (*this)(1, 0) * p.x + (*this)(1, 1) * p.y + (*this)(1, 2) * p.z + (*this)(1, 3),
                (*this)(2, 0) * p.x + (*this)(2, 1) * p.y + (*this)(2, 2) * p.z + (*this)(2, 3)};
    }
    // Directions: no translation.
    Vector3 MultiplyVector(Vector3 v) const {
        return {(*this)(0, 0) * v.x + (*this)(0, 1) * v.y + (*this)(0, 2) * v.z,
                (*this)(1, 0) * v.x + (*this)(1, 1) * v.y + (*this)(1, 2) * v.z,
                (*this)(2, 0) * v.x + (*this)(2, 1) * v.y + (*this)(2, 2) * v.z};
    }
};

// a * b applies b first, then a.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);

}  // namespace engine

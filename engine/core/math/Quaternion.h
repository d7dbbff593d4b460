// Rotations as unit quaternions in a left-handed, +y up, +z forward world, following the
// conventions game code written for a C#-style engine expects: Euler angles in degrees applied
// z, then x, then y; eulerAngles() wrapped into [0, 360); LookRotation pointing +z at the target;
// equality when the dot product exceeds 0.999999 (so q and -q compare unequal). Unlike that
// engine, a default-constructed Quaternion is the identity, not all zeros.
#pragma once

#include <cmath>

#include "engine/core/math/Mathf.h"
#include "engine/core/math/Vector3.h"

namespace engine {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    // Dots above 1 - kEpsilon count as the same rotation.
    static constexpr float kEpsilon = 0.000001f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    // Degrees; the rotation turns about z first, then x, then y.
    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // Degrees in [0, 360), except that an angle within 0.006 of a whole turn may read a hair below 0.
    // x is in [0, 90] or [270, 360); at x = 90 or 270 the turn about z is folded into y and z is 0.
    Vector3 eulerAngles() const;

    // Identity when axis is (nearly) zero; axis need not be normalized.
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    // The rotation that turns +z to forward with +y as close to upwards as possible. Identity when
    // forward is zero; when forward is parallel to upwards, the shortest turn from +z to forward.
    static Quaternion LookRotation(Vector3 forward, Vector3 upwards = Vector3::up());
    // The shortest rotation taking fromDirection to toDirection; identity if either is zero.
    static Quaternion FromToRotation(Vector3 fromDirection, Vector3 toDirection);

    // The conjugate: the inverse of a unit quaternion.
    static constexpr Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
    static constexpr float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // The angle in degrees between two rotations, 0..180.
    static float Angle(Quaternion a, Quaternion b) {
        float dot = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
        if (IsEqualUsingDot(dot)) return 0.0f;
        return static_cast<float>(std::acos(static_cast<double>(dot))) * 2.0f * Mathf::Rad2Deg;
    }

    // Spherical interpolation along the shorter arc; Slerp clamps t to [0, 1].
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    static Quaternion Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // Normalized linear interpolation along the shorter arc, t clamped to [0, 1].
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    // Turns from towards to by at most maxDegreesDelta (a negative delta turns away).
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
        float angle = Angle(from, to);
        if (angle == 0.0f) return to;
        return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
    }

    // Identity when the quaternion is (nearly) zero.
    static Quaternion Normalize(Quaternion q) {
        float mag = std::sqrt(Dot(q, q));
        if (mag < Mathf::Epsilon) return identity();
        return {q.x / mag, q.y / mag, q.z / mag, q.w / mag};
    }
    Quaternion normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }

    static constexpr bool IsEqualUsingDot(float dot) { return dot > 1.0f - kEpsilon; }
};

// a * b applies b first, then a.
constexpr Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
constexpr Quaternion& operator*=(Quaternion& a, Quaternion b) { return a = a * b; }

constexpr Vector3 operator*(Quaternion rotation, Vector3 point) {
    float x = rotation.x * 2.0f;
    float y = rotation.y * 2.0f;
    float z = rotation.z * 2.0f;
    float xx = rotation.x * x;
    float yy = rotation.y * y;
    float zz = rotation.z * z;
    float xy = rotation.x * y;
    float xz = rotation.x * z;
    float yz = rotation.y * z;
    float wx = rotation.w * x;
    float wy = rotation.w * y;
    float wz = rotation.w * z;
    return {(1.0f - (yy + zz)) * point.x + (xy - wz) * point.y + (xz + wy) * point.z,
            (xy + wz) * point.x + (1.0f - (xx + zz)) * point.y + (yz - wx) * point.z,
            (xz - wy) * point.x + (yz + wx) * point.y + (1.0f - (xx + yy)) * point.z};
}

constexpr bool operator==(Quaternion a, Quaternion b) { return Quaternion::IsEqualUsingDot(Quaternion::Dot(a, b)); }

}  // namespace engine

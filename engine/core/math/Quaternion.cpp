#include "engine/core/math/Quaternion.h"

#include <cmath>

namespace engine {
namespace {

// A rotation matrix, m[row][col]; the bridge for conversions that are simplest as bases.
struct Basis {
    float m[3][3];
};

Basis ToBasis(Quaternion q) {
    float x = q.x * 2.0f, y = q.y * 2.0f, z = q.z * 2.0f;
    float xx = q.x * x, yy = q.y * y, zz = q.z * z;
    float xy = q.x * y, xz = q.x * z, yz = q.y * z;
    float wx = q.w * x, wy = q.w * y, wz = q.w * z;
    return {{{1.0f - (yy + zz), xy - wz, xz + wy},
             {xy + wz, 1.0f - (xx + zz), yz - wx},
             {xz - wy, yz + wx, 1.0f - (xx + yy)}}};
}

Basis FromColumns(Vector3 c0, Vector3 c1, Vector3 c2) {
    return {{{c0.x, c1.x, c2.x}, {c0.y, c1.y, c2.y}, {c0.z, c1.z, c2.z}}};
}

Quaternion ToQuaternion(const Basis& b) {
    const auto& m = b.m;
    float trace = m[0][0] + m[1][1] + m[2][2];
    Quaternion q;
    if (trace > 0.0f) {
        float root = std::sqrt(trace + 1.0f);  // 2w
        q.w = 0.5f * root;
        root = 0.5f / root;  // 1 / (4w)
        q.x = (m[2][1] - m[1][2]) * root;
        q.y = (m[0][2] - m[2][0]) * root;
        q.z = (m[1][0] - m[0][1]) * root;
    } else {
        // Build from the largest diagonal term so the square root stays well away from zero.
        static constexpr int kNext[3] = {1, 2, 0};
        int i = 0;
        if (m[1][1] > m[0][0]) i = 1;
        if (m[2][2] > m[i][i]) i = 2;
        int j = kNext[i];
        int k = kNext[j];
        float root = std::sqrt(m[i][i] - m[j][j] - m[k][k] + 1.0f);
        float* xyz[3] = {&q.x, &q.y, &q.z};
        *xyz[i] = 0.5f * root;
        root = 0.5f / root;
        q.w = (m[k][j] - m[j][k]) * root;
        *xyz[j] = (m[j][i] + m[i][j]) * root;
        *xyz[k] = (m[k][i] + m[i][k]) * root;
    }
    return Quaternion::Normalize(q);
}

// Moller and Hughes, "Efficiently Building a Matrix to Rotate One Vector to Another": exact for
// unit vectors, including nearly opposite ones where the cross product carries no axis.
Basis FromToBasis(Vector3 from, Vector3 to) {
    constexpr float kParallel = 0.000001f;
    Vector3 v = Vector3::Cross(from, to);
    float e = Vector3::Dot(from, to);
    Basis b;
    auto& m = b.m;
    if (Mathf::Abs(e) > 1.0f - kParallel) {
        // Reflect through the axis where from is smallest, then onto to.
        Vector3 axis;
        float ax = Mathf::Abs(from.x), ay = Mathf::Abs(from.y), az = Mathf::Abs(from.z);
        if (ax < ay) {
            axis = ax < az ? Vector3::right() : Vector3::forward();
        } else {
            axis = ay < az ? Vector3::up() : Vector3::forward();
        }
        Vector3 u = axis - from;
        Vector3 w = axis - to;
        float c1 = 2.0f / Vector3::Dot(u, u);
        float c2 = 2.0f / Vector3::Dot(w, w);
        float c3 = c1 * c2 * Vector3::Dot(u, w);
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                m[i][j] = -c1 * u[i] * u[j] - c2 * w[i] * w[j] + c3 * w[i] * u[j];
            }
            m[i][i] += 1.0f;
        }
    } else {
        float h = 1.0f / (1.0f + e);
        float hvx = h * v.x;
        float hvz = h * v.z;
        float hvxy = hvx * v.y;
        float hvxz = hvx * v.z;
        float hvyz = hvz * v.y;
        m[0][0] = e + hvx * v.x;
        m[0][1] = hvxy - v.z;
        m[0][2] = hvxz + v.y;
        m[1][0] = hvxy + v.z;
        m[1][1] = e + h * v.y * v.y;
        m[1][2] = hvyz - v.x;
        m[2][0] = hvxz - v.y;
        m[2][1] = hvyz + v.x;
        m[2][2] = e + hvz * v.z;
    }
    return b;
}

// Wraps each angle into [0, 360), leaving values a hair below 0 (or 360) where rounding put them.
float MakePositive(float degrees) {
    constexpr float kNegativeFlip = -0.0001f * Mathf::Rad2Deg;
    constexpr float kPositiveFlip = 360.0f + kNegativeFlip;
    if (degrees < kNegativeFlip) return degrees + 360.0f;
    if (degrees > kPositiveFlip) return degrees - 360.0f;
    return degrees;
}

// q and -q are the same rotation; picking the one nearer a makes interpolation take the shorter arc.
Quaternion OnSameHemisphere(Quaternion a, Quaternion b) {
    return Quaternion::Dot(a, b) < 0.0f ? Quaternion(-b.x, -b.y, -b.z, -b.w) : b;
}

Quaternion Nlerp(Quaternion a, Quaternion b, float t) {
    return Quaternion::Normalize(
        {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z), a.w + t * (b.w - a.w)});
}

}  // namespace

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    float hx = xDegrees * Mathf::Deg2Rad * 0.5f;
    float hy = yDegrees * Mathf::Deg2Rad * 0.5f;
    float hz = zDegrees * Mathf::Deg2Rad * 0.5f;
    float sx = std::sin(hx), cx = std::cos(hx);
    float sy = std::sin(hy), cy = std::cos(hy);
    float sz = std::sin(hz), cz = std::cos(hz);
    // Expanded form of AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward).
    return {cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz, cy * cx * sz - sy * sx * cz,
            cy * cx * cz + sy * sx * sz};
}

Vector3 Quaternion::eulerAngles() const {
    // Below this cos(x) the z and y turns share one axis and cannot be told apart.
    constexpr float kGimbalCos = 0.0003f;
    const auto& m = ToBasis(*this).m;
    float cosX = std::sqrt(m[1][0] * m[1][0] + m[1][1] * m[1][1]);
    float radX = std::atan2(-m[1][2], cosX);
    float radY;
    float radZ;
    if (cosX > kGimbalCos) {
        radY = std::atan2(m[0][2], m[2][2]);
        radZ = std::atan2(m[1][0], m[1][1]);
    } else {
        radX = m[1][2] < 0.0f ? Mathf::PI * 0.5f : -Mathf::PI * 0.5f;
        radY = m[1][2] < 0.0f ? std::atan2(m[0][1], m[0][0]) : std::atan2(-m[0][1], m[0][0]);
        radZ = 0.0f;
    }
    return {MakePositive(radX * Mathf::Rad2Deg), MakePositive(radY * Mathf::Rad2Deg),
            MakePositive(radZ * Mathf::Rad2Deg)};
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    float mag = axis.magnitude();
    if (!(mag > 0.000001f)) return identity();
    float halfAngle = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(halfAngle) / mag;
    return {s * axis.x, s * axis.y, s * axis.z, std::cos(halfAngle)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards) {
    float forwardMag = forward.magnitude();
    if (forwardMag < Vector3::kEpsilon) return identity();
    Vector3 z = forward / forwardMag;
    Vector3 x = Vector3::Cross(upwards, z);
    float xMag = x.magnitude();
    if (xMag >= Vector3::kEpsilon) {
        x /= xMag;
        Vector3 y = Vector3::Cross(z, x);
        if (Mathf::Abs(y.sqrMagnitude() - 1.0f) < 0.00001f) return ToQuaternion(FromColumns(x, y, z));
    }
    // upwards is parallel to forward (or zero): no roll can be chosen, so take the shortest turn.
    return ToQuaternion(FromToBasis(Vector3::forward(), z));
}

Quaternion Quaternion::FromToRotation(Vector3 fromDirection, Vector3 toDirection) {
    float fromMag = fromDirection.magnitude();
    float toMag = toDirection.magnitude();
    if (fromMag < Vector3::kEpsilon || toMag < Vector3::kEpsilon) return identity();
    return ToQuaternion(FromToBasis(fromDirection / fromMag, toDirection / toMag));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    b = OnSameHemisphere(a, b);
    float dot = Dot(a, b);
    if (dot < 0.95f) {
        float angle = std::acos(dot);
        float invSin = 1.0f / std::sin(angle);
        float sinAt = std::sin(angle * t);
        float sinAOneMinusT = std::sin(angle * (1.0f - t));
        return {(a.x * sinAOneMinusT + b.x * sinAt) * invSin, (a.y * sinAOneMinusT + b.y * sinAt) * invSin,
                (a.z * sinAOneMinusT + b.z * sinAt) * invSin, (a.w * sinAOneMinusT + b.w * sinAt) * invSin};
    }
    // Close rotations: the sine ratio loses precision, a normalized lerp does not.
    return Nlerp(a, b, t);
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    return Nlerp(a, OnSameHemisphere(a, b), Mathf::Clamp01(t));
}

}  // namespace engine

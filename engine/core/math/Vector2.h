// A 2D float vector with the semantics game code written for a C#-style engine expects: equality
// within 1e-5, normalizing tiny vectors to zero, clamped Lerp, angles in degrees. Conversions to
// and from Vector3 are the explicit helpers in Vector3.h.
#pragma once

#include <cmath>
#include <stdexcept>

#include "engine/core/math/Mathf.h"

namespace engine {

// A plain value type: the arithmetic works per component, and only the named helpers such as Dot,
// Angle and Reflect treat the pair as a geometric vector.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    // Below this length a vector normalizes to zero.
    static constexpr float kEpsilon = 0.00001f;
    // Below this product of squared lengths Angle() reads as 0.
    static constexpr float kEpsilonNormalSqrt = 1e-15f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }

    // Returns a reference to the member itself, so v[1] = 3 writes y. An index other than 0 or 1
    // throws.
    float& operator[](int index) {
        switch (index) {
            case 0: return x;
            case 1: return y;
            default: throw std::out_of_range("Vector2 index");
        }
    }
    float operator[](int index) const {
        switch (index) {
            case 0: return x;
            case 1: return y;
            default: throw std::out_of_range("Vector2 index");
        }
    }

    // Avoids the square root, which is enough for comparing lengths. Components beyond about
    // 1.8e19 overflow to infinity when squared.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(x * x + y * y); }

    Vector2 normalized() const {
        float mag = magnitude();
        // The comparison is strict and false for NaN, so a length of exactly kEpsilon or a NaN
        // length also yields zero. (3, 4) has length 5 and becomes (0.6, 0.8).
        return mag > kEpsilon ? Vector2(x / mag, y / mag) : zero();
    }
    void Normalize() { *this = normalized(); }

    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2& operator+=(Vector2 b) { x += b.x; y += b.y; return *this; }
    constexpr Vector2& operator-=(Vector2 b) { x -= b.x; y -= b.y; return *this; }
    constexpr Vector2& operator*=(Vector2 b) { x *= b.x; y *= b.y; return *this; }
    // Divides per component with no zero check, so a zero in b gives an infinity or NaN in that
    // component.
    constexpr Vector2& operator/=(Vector2 b) { x /= b.x; y /= b.y; return *this; }
    constexpr Vector2& operator*=(float d) { x *= d; y *= d; return *this; }
    // d is a copy, so v /= v.x uses the old x for both components: (2, 4) becomes (1, 2).
    constexpr Vector2& operator/=(float d) { x /= d; y /= d; return *this; }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return Vector2(a.x - b.x, a.y - b.y).magnitude(); }

    // t outside [0, 1] extrapolates: from x = 2 to x = 6, t = 1.5 gives 8.
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }

    // Steps current towards target by at most maxDistanceDelta, never past it.
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
        float toX = target.x - current.x;
        float toY = target.y - current.y;
        float sqDist = toX * toX + toY * toY;
        // Comparing squares postpones the root until it is needed, and the zero test keeps dist
        // from being a zero divisor below. Squaring would hide the sign of a negative delta, so
        // that case is kept out here and steps away from target instead.
        if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta))
            return target;
        float dist = std::sqrt(sqDist);
        // toX / dist and toY / dist form the unit direction. From (0, 0) to (3, 4) with a delta of
        // 2, dist is 5 and the result is (1.2, 1.6).
        return {current.x + toX / dist * maxDistanceDelta, current.y + toY / dist * maxDistanceDelta};
    }

    // The unsigned angle in degrees, 0..180; 0 if either vector is (nearly) zero.
    static float Angle(Vector2 from, Vector2 to) {
        // One root of the multiplied squares gives the product of both lengths, so neither input
        // has to be normalized.
        float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denominator < kEpsilonNormalSqrt) return 0.0f;
        // Rounding can push the ratio slightly past 1 for parallel vectors, where acos would
        // return NaN. For (1, 0) and (1, 1) it is about 0.7071, which gives 45 degrees.
        float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
        return static_cast<float>(std::acos(static_cast<double>(dot))) * Mathf::Rad2Deg;
    }

    // Positive when to is counter-clockwise from from.
    static float SignedAngle(Vector2 from, Vector2 to) {
        // The sign comes from the 2D cross product: (1, 0) to (0, -1) gives -1, hence -90. Sign(0)
        // is 1, so exactly opposite vectors read as 180, not -180.
        return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
    }

    static Vector2 ClampMagnitude(Vector2 vector, float maxLength) {
        float sqrMag = vector.sqrMagnitude();
        // Passing this test means sqrMag is above zero, so the division by mag is well defined.
        // (6, 8) limited to 5 has 100 > 25 and becomes (3, 4). maxLength is expected to be
        // non-negative, since squaring drops its sign.
        if (sqrMag > maxLength * maxLength) {
            float mag = std::sqrt(sqrMag);
            return {vector.x / mag * maxLength, vector.y / mag * maxLength};
        }
        return vector;
    }

    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // Taken per component, so the result may equal neither input: (1, 5) and (3, 2) give (1, 2).
    static constexpr Vector2 Min(Vector2 a, Vector2 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }

    // The vector turned 90 degrees counter-clockwise.
    static constexpr Vector2 Perpendicular(Vector2 inDirection) { return {-inDirection.y, inDirection.x}; }

    static constexpr Vector2 Reflect(Vector2 inDirection, Vector2 inNormal) {
        // inNormal must have unit length, but may point to either side because it enters the
        // result twice. (1, -1) against (0, 1) has dot -1 and factor 2, which gives (1, 1).
        float factor = -2.0f * Dot(inNormal, inDirection);
        return {factor * inNormal.x + inDirection.x, factor * inNormal.y + inDirection.y};
    }
};

constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
// The per-component product, not the dot product; use Dot for that.
constexpr Vector2 operator*(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
constexpr Vector2 operator/(Vector2 a, Vector2 b) { return {a.x / b.x, a.y / b.y}; }
constexpr Vector2 operator*(Vector2 a, float d) { return {a.x * d, a.y * d}; }
constexpr Vector2 operator*(float d, Vector2 a) { return {a.x * d, a.y * d}; }
constexpr Vector2 operator/(Vector2 a, float d) { return {a.x / d, a.y / d}; }

// Approximate: equal when the difference is shorter than 1e-5.
constexpr bool operator==(Vector2 a, Vector2 b) {
    // Not transitive: x values 0, 0.6e-5 and 1.2e-5 match their neighbours, yet the first and last
    // differ. That makes it unsuitable for keys or grouping. A vector holding NaN does not even
    // equal itself.
    float dx = a.x - b.x;
    float dy = a.y - b.y;
    return dx * dx + dy * dy < Vector2::kEpsilon * Vector2::kEpsilon;
}

}  // namespace engine

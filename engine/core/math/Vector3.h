// A 3D float vector in a left-handed, +y up, +z forward world, with the semantics game code
// written for a C#-style engine expects: equality within 1e-5, tiny vectors normalizing to zero,
// clamped Lerp, angles in degrees, critically damped SmoothDamp. There is deliberately no
// component-wise operator*; use Scale.
#pragma once

#include <cmath>
#include <stdexcept>

#include "engine/core/math/Mathf.h"
#include "engine/core/math/Vector2.h"

namespace engine {

// Does the arithmetic that game code needs on positions and directions: lengths, products,
// projections, angles, interpolation and damped motion. The static functions take their vectors by
// copy and return the result; SmoothDamp also writes back a velocity passed by reference, which
// the caller keeps from one step to the next. Angles build on Dot, Cross and the squared lengths,
// and several limits are tested on squares so that a square root is taken only when it is needed.
// Free functions after the type add the binary arithmetic, the approximate comparison and the
// conversions to and from Vector2.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    // Below this length a vector normalizes to zero.
    static constexpr float kEpsilon = 0.00001f;
    // Below this product of squared lengths Angle() reads as 0.
    static constexpr float kEpsilonNormalSqrt = 1e-15f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0.0f) {}

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }

    // Returns a reference, so v[1] = 2 writes y. Indices run 0 to 2; any other, negative ones
    // included, throws.
    float& operator[](int index) {
        switch (index) {
            case 0: return x;
            case 1: return y;
            case 2: return z;
            default: throw std::out_of_range("Vector3 index");
        }
    }
    float operator[](int index) const {
        switch (index) {
            case 0: return x;
            case 1: return y;
            case 2: return z;
            default: throw std::out_of_range("Vector3 index");
        }
    }

    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }

    // The length test comes before the division, so a zero vector gives zero instead of NaN. For
    // (3, 0, 4) the length is 5 and the result (0.6, 0, 0.8).
    Vector3 normalized() const {
        float mag = magnitude();
        return mag > kEpsilon ? Vector3(x / mag, y / mag, z / mag) : zero();
    }
    void Normalize() { *this = normalized(); }

    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3& operator+=(Vector3 b) { x += b.x; y += b.y; z += b.z; return *this; }
    constexpr Vector3& operator-=(Vector3 b) { x -= b.x; y -= b.y; z -= b.z; return *this; }
    constexpr Vector3& operator*=(float d) { x *= d; y *= d; z *= d; return *this; }
    constexpr Vector3& operator/=(float d) { x /= d; y /= d; z /= d; return *this; }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order of the arguments sets the sign: right cross up gives (0, 0, 1), which is forward,
    // and up cross right gives back.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) {
        return Vector3(a.x - b.x, a.y - b.y, a.z - b.z).magnitude();
    }

    // A t outside 0..1 extrapolates along the line. At t = 1 the result is a + (b - a), which
    // rounding can leave slightly off b.
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }

    // Steps current towards target by at most maxDistanceDelta, never past it.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
        float toX = target.x - current.x;
        float toY = target.y - current.y;
        float toZ = target.z - current.z;
        float sqDist = toX * toX + toY * toY + toZ * toZ;
        // The zero test keeps the division by dist below from being 0 / 0. A negative
        // maxDistanceDelta skips the arrival test and moves away from target. From 0 to 10 on x
        // with a step of 3, 100 > 9, so x becomes 10 / 10 * 3 = 3.
        if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta))
            return target;
        float dist = std::sqrt(sqDist);
        return {current.x + toX / dist * maxDistanceDelta, current.y + toY / dist * maxDistanceDelta,
                current.z + toZ / dist * maxDistanceDelta};
    }

    // The unsigned angle in degrees, 0..180; 0 if either vector is (nearly) zero.
    static float Angle(Vector3 from, Vector3 to) {
        // One root of the product of both squared lengths gives the product of the lengths, so
        // neither vector has to be normalized first.
        float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denominator < kEpsilonNormalSqrt) return 0.0f;
        // Rounding can push the cosine of parallel vectors just past 1 or -1, where acos would
        // return NaN.
        float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
        return static_cast<float>(std::acos(static_cast<double>(dot))) * Mathf::Rad2Deg;
    }

    // Positive when from turns to to clockwise looking along axis (left-handed).
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
        // The cross product points to the side that decides the sign. From forward to right around
        // up it is (0, 1, 0), its dot with up is 1 and the result is +90; swapping from and to
        // gives -90.
        return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
    }

    // The part of vector along onNormal; zero when onNormal is zero.
    static constexpr Vector3 Project(Vector3 vector, Vector3 onNormal) {
        // Dividing by the squared length lets onNormal have any length. Projecting (3, 4, 0) onto
        // (2, 0, 0) gives sqrMag 4 and dot 6, so x is 2 * 6 / 4 = 3 and the result (3, 0, 0).
        float sqrMag = Dot(onNormal, onNormal);
        if (sqrMag < Mathf::Epsilon) return zero();
        float dot = Dot(vector, onNormal);
        return {onNormal.x * dot / sqrMag, onNormal.y * dot / sqrMag, onNormal.z * dot / sqrMag};
    }

    // vector without its part along planeNormal; vector itself when planeNormal is zero.
    static constexpr Vector3 ProjectOnPlane(Vector3 vector, Vector3 planeNormal) {
        float sqrMag = Dot(planeNormal, planeNormal);
        if (sqrMag < Mathf::Epsilon) return vector;
        float dot = Dot(vector, planeNormal);
        return {vector.x - planeNormal.x * dot / sqrMag, vector.y - planeNormal.y * dot / sqrMag,
                vector.z - planeNormal.z * dot / sqrMag};
    }

    // Keeps the direction and shortens only what is too long: (3, 4, 0) with a limit of 2.5 has 25
    // > 6.25 and becomes (1.5, 2, 0). Pass a maxLength of zero or more, since the test sees only
    // its square.
    static Vector3 ClampMagnitude(Vector3 vector, float maxLength) {
        float sqrMag = vector.sqrMagnitude();
        if (sqrMag > maxLength * maxLength) {
            float mag = std::sqrt(sqrMag);
            return {vector.x / mag * maxLength, vector.y / mag * maxLength, vector.z / mag * maxLength};
        }
        return vector;
    }

    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vector3 Min(Vector3 a, Vector3 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(Vector3 a, Vector3 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }

    // inNormal must have length 1, because the factor is not divided by its squared length. (1,
    // -1, 0) off (0, 1, 0) has dot -1 and factor 2, which gives (1, 1, 0).
    static constexpr Vector3 Reflect(Vector3 inDirection, Vector3 inNormal) {
        float factor = -2.0f * Dot(inNormal, inDirection);
        return {factor * inNormal.x + inDirection.x, factor * inNormal.y + inDirection.y,
                factor * inNormal.z + inDirection.z};
    }

    // The vector form of Mathf::SmoothDamp: a critically damped spring that never overshoots; the
    // speed stays below maxSpeed (pass Mathf::Infinity for no limit).
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity,
                              float smoothTime, float maxSpeed, float deltaTime) {
        // The floor keeps omega finite when smoothTime is zero or negative; it is then at most 2 /
        // 0.0001 = 20000.
        smoothTime = Mathf::Max(0.0001f, smoothTime);
        float omega = 2.0f / smoothTime;
        float x = omega * deltaTime;
        // A polynomial approximation of e^-x that needs no call to the exponential function. At x
        // = 1 it gives 1 / 2.715 = 0.3683, against 0.3679.
        float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
        Vector3 change(current.x - target.x, current.y - target.y, current.z - target.z);
        Vector3 originalTo = target;
        // The speed limit works by capping the distance the spring sees: a maxSpeed of 10 and a
        // smoothTime of 0.3 allow 3 units. The working target is then moved to that distance from
        // current, which is why the real one is saved first.
        float maxChange = maxSpeed * smoothTime;
        float sqrMag = change.sqrMagnitude();
        if (sqrMag > maxChange * maxChange) {
            float mag = std::sqrt(sqrMag);
            change = Vector3(change.x / mag * maxChange, change.y / mag * maxChange, change.z / mag * maxChange);
        }
        target = Vector3(current.x - change.x, current.y - change.y, current.z - change.z);
        // Uses the velocity from before this step, so it must be computed before currentVelocity
        // is overwritten. With a deltaTime of 0, temp is zero and exp is 1, which leaves position
        // and velocity as they were.
        Vector3 temp((currentVelocity.x + omega * change.x) * deltaTime,
                     (currentVelocity.y + omega * change.y) * deltaTime,
                     (currentVelocity.z + omega * change.z) * deltaTime);
        currentVelocity = Vector3((currentVelocity.x - omega * temp.x) * exp,
                                  (currentVelocity.y - omega * temp.y) * exp,
                                  (currentVelocity.z - omega * temp.z) * exp);
        Vector3 output(target.x + (change.x + temp.x) * exp, target.y + (change.y + temp.y) * exp,
                       target.z + (change.z + temp.z) * exp);
        Vector3 origMinusCurrent(originalTo.x - current.x, originalTo.y - current.y, originalTo.z - current.z);
        Vector3 outMinusOrig(output.x - originalTo.x, output.y - originalTo.y, output.z - originalTo.z);
        // A positive dot means output lies beyond the real target as seen from current, so the
        // step ends on the target.
        if (Dot(origMinusCurrent, outMinusOrig) > 0.0f) {
            output = originalTo;
            // output already equals originalTo here, so the differences are zero and the motion
            // stops at the target.
            currentVelocity = Vector3((output.x - originalTo.x) / deltaTime, (output.y - originalTo.y) / deltaTime,
                                      (output.z - originalTo.z) / deltaTime);
        }
        return output;
    }
};

constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vector3 operator*(Vector3 a, float d) { return {a.x * d, a.y * d, a.z * d}; }
constexpr Vector3 operator*(float d, Vector3 a) { return {a.x * d, a.y * d, a.z * d}; }
constexpr Vector3 operator/(Vector3 a, float d) { return {a.x / d, a.y / d, a.z / d}; }

// Approximate: equal when the difference is shorter than 1e-5.
constexpr bool operator==(Vector3 a, Vector3 b) {
    float dx = a.x - b.x;
    float dy = a.y - b.y;
    float dz = a.z - b.z;
    // Not transitive: points 0.000006 apart in a row equal their neighbours, but the first and
    // third, 0.000012 apart, differ. A vector holding NaN is not equal even to itself.
    return dx * dx + dy * dy + dz * dz < Vector3::kEpsilon * Vector3::kEpsilon;
}

// The implicit conversions of the C# engine, made explicit: z is dropped or set to 0.
constexpr Vector2 ToVector2(Vector3 v) { return {v.x, v.y}; }
constexpr Vector3 ToVector3(Vector2 v) { return {v.x, v.y, 0.0f}; }

}  // namespace engine

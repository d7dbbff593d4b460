// What a tween changes and how: a transform channel or a getter/setter pair, moved in a straight
// line, along a jump arc or a path, turned, or punched and shaken about its start. It reads its
// start when the tween starts and then writes the value for an eased progress. It knows nothing
// of time, loops or callbacks (the runner's job) and never checks that its transform is alive
// (the runner does, through the tween's target, before every call).
#pragma once

#include <cstdint>
#include <functional>
#include <variant>
#include <vector>

#include "engine/core/math/Math.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenPath.h"

namespace engine {

class Transform;

// Four floats: room for every value type a tween animates.
struct TweenVec {
    float v[4] = {0.f, 0.f, 0.f, 0.f};
};

inline TweenVec operator+(TweenVec a, const TweenVec& b) {
    for (int i = 0; i < 4; ++i) a.v[i] += b.v[i];
    return a;
}
inline TweenVec operator-(TweenVec a, const TweenVec& b) {
    for (int i = 0; i < 4; ++i) a.v[i] -= b.v[i];
    return a;
}
inline TweenVec operator*(TweenVec a, float f) {
    for (float& x : a.v) x *= f;
    return a;
}

inline TweenVec Pack(float f) { return {{f, 0.f, 0.f, 0.f}}; }
inline TweenVec Pack(Vector2 p) { return {{p.x, p.y, 0.f, 0.f}}; }
inline TweenVec Pack(Vector3 p) { return {{p.x, p.y, p.z, 0.f}}; }
inline TweenVec Pack(Color c) { return {{c.r, c.g, c.b, c.a}}; }

template <class T> T Unpack(const TweenVec& t);
template <> inline float Unpack<float>(const TweenVec& t) { return t.v[0]; }
template <> inline Vector2 Unpack<Vector2>(const TweenVec& t) { return {t.v[0], t.v[1]}; }
template <> inline Vector3 Unpack<Vector3>(const TweenVec& t) { return {t.v[0], t.v[1], t.v[2]}; }
template <> inline Color Unpack<Color>(const TweenVec& t) { return {t.v[0], t.v[1], t.v[2], t.v[3]}; }

template <class T>
struct Accessor {
    using Value = T;
    std::function<T()> get;
    std::function<void(T)> set;
};

struct TweenValue {
    enum class Channel : std::uint8_t { None, Custom, Position, LocalPosition, Scale, Rotation, LocalRotation };
    enum class Motion : std::uint8_t { Straight, Jump, Path, Rotate, LookAt, Punch, Shake };

    static constexpr std::uint8_t kAllComponents = 0xF;
    static constexpr std::uint8_t Component(int i) { return static_cast<std::uint8_t>(1u << i); }

    // Reads the start and works out the change. Relative: the end is an offset from the start.
    void Capture(bool relative);
    // Writes the value at eased progress e of loop `loop` (0 unless loops are incremental).
    void Apply(float e, int loop);

    Channel channel = Channel::None;
    Motion motion = Motion::Straight;
    // Components written; the others keep whatever they hold when written (one axis, alpha only).
    std::uint8_t mask = kAllComponents;
    Transform* transform = nullptr;
    std::variant<std::monostate, Accessor<float>, Accessor<Vector2>, Accessor<Vector3>, Accessor<Color>> custom;

    TweenVec start, end, change;
    RotateMode rotateMode = RotateMode::Fast;
    Quaternion startRotation, endRotation;
    float jumpPower = 0.f;
    int numJumps = 1;
    std::vector<Vector3> waypoints;
    PathType pathType = PathType::Linear;
    int pathResolution = 10;
    float lookAhead = -1.f;  // below 0: the path does not turn the object
    TweenPath path;

    // Punch and shake: offsets from the start that end back at it. `strength` is the punch or
    // the largest swing per axis, `swings` how many times it goes back and forth in all.
    Vector3 strength;
    int swings = 1;
    float elasticity = 1.f;  // punch: how far past the start it springs back (0..1)
    float randomness = 0.f;  // shake: degrees each swing may turn away from straight back
    bool fadeOut = true;     // shake: swings shrink towards the end

private:
    TweenVec Read() const;
    void Write(TweenVec value) const;
    Quaternion ReadRotation() const;
    void WriteRotation(const Quaternion& q) const;
    void CaptureRotation(bool relative);
    void FaceAlongPath(float e) const;
    Vector3 VibrationAt(float e) const;
    void CaptureShake();
    bool RotationChannel() const { return channel == Channel::Rotation || channel == Channel::LocalRotation; }
};

}  // namespace engine

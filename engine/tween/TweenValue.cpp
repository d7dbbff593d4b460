/*
 * Holds what a tween changes and works out the value for each moment. Capture runs once, when the
 * tween starts: it reads the current value and prepares a start and a change, a path, two
 * rotations or a list of shake swings. Apply then turns an eased fraction and a loop number into a
 * value and writes it through Write or WriteRotation. Captured data stays put between calls, so
 * Apply can be called with fractions in any order.
 */
#include "engine/tween/TweenValue.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace engine {

void TweenValue::Capture(bool relative) {
    switch (motion) {
        case Motion::Straight:
        case Motion::Jump:
            start = Read();
            // end is overwritten with the absolute target, so a second Capture would add start
            // again.
            if (relative) end = start + end;
            change = end - start;
            break;
        case Motion::Path: {
            const Vector3 from = Unpack<Vector3>(Read());
            path.Build(from, waypoints, relative ? from : Vector3::zero(), pathType, pathResolution);
            start = Pack(from);
            change = Pack(path.PointAt(1.f) - from);  // what each incremental loop adds
            break;
        }
        case Motion::Rotate: CaptureRotation(relative); break;
        case Motion::Punch:
        case Motion::Shake:
            start = RotationChannel() ? Pack(ReadRotation().eulerAngles()) : Read();
            if (motion == Motion::Shake) CaptureShake();
            break;
        case Motion::LookAt: {
            startRotation = ReadRotation();
            const Vector3 direction = Unpack<Vector3>(end) - transform->position();
            // Within a millionth of a unit of the target there is no direction to look in, so the
            // rotation stays as it is.
            endRotation = direction.sqrMagnitude() > 1e-12f ? Quaternion::LookRotation(direction) : startRotation;
            break;
        }
    }
}

void TweenValue::CaptureRotation(bool relative) {
    startRotation = ReadRotation();
    const Vector3 from = startRotation.eulerAngles();
    const Vector3 to = Unpack<Vector3>(end);
    start = Pack(from);
    switch (rotateMode) {
        case RotateMode::Fast:
            // Takes the shorter way round on each axis: from 350 to 10 degrees is +20, where
            // FastBeyond360 gives -340.
            change = relative ? Pack(to)
                              : Pack(Vector3(Mathf::DeltaAngle(from.x, to.x), Mathf::DeltaAngle(from.y, to.y),
                                             Mathf::DeltaAngle(from.z, to.z)));
            break;
        case RotateMode::FastBeyond360: change = relative ? Pack(to) : Pack(to - from); break;
        case RotateMode::WorldAxisAdd:
        case RotateMode::LocalAxisAdd: change = Pack(to); break;
    }
}

void TweenValue::Apply(float e, int loop) {
    // Each incremental loop adds one more change: with start 10, change 5, loop 2 and e 0.5 the
    // value is 10 + 5 * 2.5 = 22.5.
    const float progress = static_cast<float>(loop) + e;
    // The end is written as given, not as start + change, which may miss it by a rounding.
    const bool atEnd = e == 1.f && loop == 0;
    switch (motion) {
        case Motion::Straight: Write(atEnd ? end : start + change * progress); break;
        case Motion::Jump: {
            if (atEnd) {
                Write(end);
                break;
            }
            TweenVec at = start + change * progress;
            // Each arc of the rectified sine is one hop: with 2 jumps the height peaks at e 0.25,
            // lands at 0.5 and peaks again at 0.75. It uses e, not progress, so every loop hops
            // alike.
            at.v[1] += jumpPower * std::abs(std::sin(Mathf::PI * static_cast<float>(numJumps) * e));
            Write(at);
            break;
        }
        case Motion::Path:
            Write(Pack(path.PointAt(e) + Unpack<Vector3>(change) * static_cast<float>(loop)));
            if (lookAhead >= 0.f) FaceAlongPath(e);
            break;
        case Motion::Rotate: {
            const Vector3 angles = Unpack<Vector3>(change) * progress;
            switch (rotateMode) {
                // The order of the product matters: the added turn on the left goes about the
                // world axes, on the right about the object's own.
                case RotateMode::WorldAxisAdd: WriteRotation(Quaternion::Euler(angles) * startRotation); break;
                case RotateMode::LocalAxisAdd: WriteRotation(startRotation * Quaternion::Euler(angles)); break;
                default: WriteRotation(Quaternion::Euler(Unpack<Vector3>(start) + angles)); break;
            }
            break;
        }
        case Motion::LookAt: WriteRotation(Quaternion::SlerpUnclamped(startRotation, endRotation, e)); break;
        case Motion::Punch:
        case Motion::Shake: {
            // The exact start is written at the end, so no leftover of the swing stays behind.
            const TweenVec at = e >= 1.f ? start : start + Pack(VibrationAt(e));
            if (RotationChannel()) WriteRotation(Quaternion::Euler(Unpack<Vector3>(at)));
            else Write(at);
            break;
        }
    }
}

namespace {

// A random direction within the axes that have a strength.
Vector3 RandomDirection(const Vector3& axes) {
    // Vectors too short to give a direction are drawn again; after 8 tries the first axis with a
    // strength is used.
    for (int attempt = 0; attempt < 8; ++attempt) {
        Vector3 d(axes.x != 0.f ? Random::Range(-1.f, 1.f) : 0.f, axes.y != 0.f ? Random::Range(-1.f, 1.f) : 0.f,
                  axes.z != 0.f ? Random::Range(-1.f, 1.f) : 0.f);
        if (d.sqrMagnitude() > 1e-4f) return d.normalized();
    }
    return axes.x != 0.f ? Vector3(1.f, 0.f, 0.f) : axes.y != 0.f ? Vector3(0.f, 1.f, 0.f) : Vector3(0.f, 0.f, 1.f);
}

// Straight back from `previous`, turned by up to `randomness` degrees within the shaking axes.
Vector3 NextSwing(const Vector3& previous, const Vector3& axes, float randomness) {
    const Vector3 back = -previous;
    const int active = (axes.x != 0.f) + (axes.y != 0.f) + (axes.z != 0.f);
    // On a single axis the only swing is straight back; a turn would leave that axis.
    if (active < 2 || randomness <= 0.f) return back;
    Vector3 axis;
    // Strengths (3, 0, 2) give the axis (0, 1, 0), so the swing stays in the xz plane.
    if (active == 2) axis = Vector3(axes.x == 0.f, axes.y == 0.f, axes.z == 0.f);  // normal of the plane
    else axis = Vector3::Cross(back, RandomDirection(axes));
    return Quaternion::AngleAxis(Random::Range(-randomness, randomness), axis) * back;
}

}  // namespace

void TweenValue::CaptureShake() {
    // One extreme per swing, the last one back at the start.
    waypoints.clear();
    Vector3 direction = RandomDirection(strength);
    for (int i = 0; i < swings - 1; ++i) {
        if (i > 0) direction = NextSwing(direction, strength, randomness);
        // With 4 swings and fadeOut the sizes are 1, 0.75 and 0.5, and the closing zero makes the
        // fourth.
        const float size = fadeOut ? 1.f - static_cast<float>(i) / static_cast<float>(swings) : 1.f;
        waypoints.push_back(Vector3::Scale(direction, strength) * size);
    }
    waypoints.push_back(Vector3::zero());
}

Vector3 TweenValue::VibrationAt(float e) const {
    // For a punch, swings counts half waves. With 2 swings and elasticity 0.5, e 0.25 gives 0.75
    // of the strength and e 0.75 gives -0.125 of it.
    if (motion == Motion::Punch) {
        // Towards the punch, back past the start by the elasticity, and again, dying away.
        float wave = std::sin(2.f * Mathf::PI * static_cast<float>(swings) * 0.5f * e);
        if (wave < 0.f) wave *= elasticity;
        return strength * (wave * (1.f - e));
    }
    if (waypoints.empty()) return Vector3::zero();
    // With 4 waypoints e 0.6 gives 2.4: leg 2, 0.4 of the way from waypoint 1 to waypoint 2. At e
    // 1 the min keeps the index on the last leg.
    const float along = Mathf::Clamp01(e) * static_cast<float>(waypoints.size());
    const std::size_t leg = std::min(static_cast<std::size_t>(along), waypoints.size() - 1);
    const Vector3 from = leg == 0 ? Vector3::zero() : waypoints[leg - 1];
    return Vector3::Lerp(from, waypoints[leg], along - static_cast<float>(leg));
}

void TweenValue::FaceAlongPath(float e) const {
    // Near the end there is nothing ahead, so look along the last stretch instead.
    const float ahead = Mathf::Clamp01(e + lookAhead);
    // The shift of incremental loops is left out, as it cancels in a difference of two points.
    const Vector3 direction = path.PointAt(ahead) - path.PointAt(Mathf::Clamp01(ahead - lookAhead));
    if (direction.sqrMagnitude() > 1e-12f) transform->set_rotation(Quaternion::LookRotation(direction));
}

TweenVec TweenValue::Read() const {
    switch (channel) {
        case Channel::Custom:
            return std::visit(
                [](const auto& accessor) -> TweenVec {
                    if constexpr (std::is_same_v<std::decay_t<decltype(accessor)>, std::monostate>) return {};
                    else return Pack(accessor.get());
                },
                custom);
        case Channel::Position: return Pack(transform->position());
        case Channel::LocalPosition: return Pack(transform->localPosition());
        case Channel::Scale: return Pack(transform->localScale());
        // Rotations are quaternions and go through ReadRotation instead.
        default: return {};
    }
}

void TweenValue::Write(TweenVec value) const {
    if (mask != kAllComponents) {
        // Components outside the mask get their present value back, read now rather than at the
        // start, so another tween may move them meanwhile.
        const TweenVec current = Read();
        for (int i = 0; i < 4; ++i)
            if (!(mask & Component(i))) value.v[i] = current.v[i];
    }
    switch (channel) {
        case Channel::Custom:
            std::visit(
                [&value](const auto& accessor) {
                    using A = std::decay_t<decltype(accessor)>;
                    if constexpr (!std::is_same_v<A, std::monostate>) accessor.set(Unpack<typename A::Value>(value));
                },
                custom);
            break;
        case Channel::Position: transform->set_position(Unpack<Vector3>(value)); break;
        case Channel::LocalPosition: transform->set_localPosition(Unpack<Vector3>(value)); break;
        case Channel::Scale: transform->set_localScale(Unpack<Vector3>(value)); break;
        default: break;
    }
}

Quaternion TweenValue::ReadRotation() const {
    return channel == Channel::LocalRotation ? transform->localRotation() : transform->rotation();
}

void TweenValue::WriteRotation(const Quaternion& q) const {
    if (channel == Channel::LocalRotation) transform->set_localRotation(q);
    else transform->set_rotation(q);
}

}  // namespace engine

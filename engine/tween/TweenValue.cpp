#include "engine/tween/TweenValue.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

void TweenValue::Capture(bool relative) {
    switch (motion) {
        case Motion::Straight:
        case Motion::Jump:
            start = Read();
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
        case Motion::LookAt: {
            startRotation = ReadRotation();
            const Vector3 direction = Unpack<Vector3>(end) - transform->position();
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
                case RotateMode::WorldAxisAdd: WriteRotation(Quaternion::Euler(angles) * startRotation); break;
                case RotateMode::LocalAxisAdd: WriteRotation(startRotation * Quaternion::Euler(angles)); break;
                default: WriteRotation(Quaternion::Euler(Unpack<Vector3>(start) + angles)); break;
            }
            break;
        }
        case Motion::LookAt: WriteRotation(Quaternion::SlerpUnclamped(startRotation, endRotation, e)); break;
    }
}

void TweenValue::FaceAlongPath(float e) const {
    // Near the end there is nothing ahead, so look along the last stretch instead.
    const float ahead = Mathf::Clamp01(e + lookAhead);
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
        default: return {};
    }
}

void TweenValue::Write(TweenVec value) const {
    if (mask != kAllComponents) {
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

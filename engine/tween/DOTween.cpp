/*
 * Each function here turns its arguments into one record held by the current TweenRunner and hands
 * back a small Tween carrying only that record's id; nothing moves during the call. The public
 * functions are thin: they pick a channel, a motion and a component mask, and pass them to the
 * helpers at the top, which share NewTween and, for transforms, TransformTween. End values go in
 * at creation, while start values are left for the runner to read later. The kill and count
 * functions go the other way, asking the runner about records that already exist.
 */
#include "engine/tween/DOTween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/tween/TweenLink.h"
#include "engine/tween/TweenRunner.h"

namespace engine {

namespace {

using Channel = TweenValue::Channel;
using Motion = TweenValue::Motion;

// Masks say which components of the packed value a tween writes. Component 3 is the alpha of a
// packed Color; 0 to 2 are the axes of a Vector3.
constexpr std::uint8_t kAll = TweenValue::kAllComponents;
constexpr std::uint8_t kAlpha = TweenValue::Component(3);
constexpr std::uint8_t Axis(int axis) { return TweenValue::Component(axis); }

// The record stays with the runner, so callers fill it in through the reference straight away and
// keep only the id. A negative duration becomes 0.
TweenData& NewTween(float duration) {
    TweenData& tween = TweenRunner::Current().Create(false);
    tween.duration = std::max(0.f, duration);
    return tween;
}

// A tween of one transform channel, targeting the transform; null transforms make no tween.
template <class Configure>
Tween TransformTween(Transform* transform, Channel channel, Motion motion, float duration, Configure&& configure) {
    // Tested before NewTween, so a null transform leaves no half-filled record in the runner; the
    // caller gets an empty Tween.
    if (!transform) return {};
    TweenData& tween = NewTween(duration);
    tween.target = transform->handle();
    tween.value.transform = transform;
    tween.value.channel = channel;
    tween.value.motion = motion;
    // Runs before this function returns, which is why the callers' lambdas may capture their
    // parameters by reference.
    configure(tween.value);
    return Tween(tween.id());
}

// Components of `to` outside the mask are only filler.
Tween Move(Transform* transform, Channel channel, Vector3 to, std::uint8_t mask, float duration) {
    return TransformTween(transform, channel, Motion::Straight, duration, [&](TweenValue& v) {
        v.end = Pack(to);
        v.mask = mask;
    });
}

// Callers pair this with the mask Axis(axis), so the two components not set here never matter:
// DOMoveY(t, 5, 1) stores 5 in component 1 and masks in that component alone.
Vector3 OnAxis(int axis, float value) {
    Vector3 v;
    v[axis] = value;
    return v;
}

Tween Jump(Transform* transform, Channel channel, Vector3 to, float jumpPower, int numJumps, float duration) {
    return TransformTween(transform, channel, Motion::Jump, duration, [&](TweenValue& v) {
        v.end = Pack(to);
        v.jumpPower = jumpPower;
        // Zero or negative counts become one jump.
        v.numJumps = std::max(1, numJumps);
    });
}

// The angles are stored as given rather than as a finished rotation, because how to reach them
// depends on the mode and on a start rotation not yet read.
Tween Rotate(Transform* transform, Channel channel, Vector3 eulerAngles, float duration, RotateMode mode) {
    return TransformTween(transform, channel, Motion::Rotate, duration, [&](TweenValue& v) {
        v.end = Pack(eulerAngles);
        v.rotateMode = mode;
    });
}

// Swings back and forth about the start: never fewer than two swings, so it leaves and returns.
Tween Vibrate(Transform* transform, Channel channel, Motion motion, float duration, int vibrato,
              Vector3 strength, float elasticity, float randomness, bool fadeOut) {
    Tween tween = TransformTween(transform, channel, motion, duration, [&](TweenValue& v) {
        v.strength = strength;
        // Vibrato is a rate, so the count grows with the duration: 10 over 0.5 seconds gives 5
        // swings, while 10 over 0.1 seconds rounds to 1 and is raised to 2. A negative vibrato
        // counts as 0 and also ends at 2.
        v.swings = std::max(2, static_cast<int>(std::lround(static_cast<float>(std::max(0, vibrato)) * duration)));
        v.elasticity = std::clamp(elasticity, 0.f, 1.f);
        v.randomness = std::clamp(randomness, 0.f, 180.f);
        v.fadeOut = fadeOut;
    });
    // The lookup also guards the null case: an empty Tween has no record to find, so transform is
    // dereferenced only when a tween was made for it.
    if (TweenData* data = TweenRunner::Current().Find(tween.id())) {
        // Replaces the default ease. It is set here because the lambda above sees only the value
        // part of the record; a caller can still choose another ease on the returned tween.
        data->ease = Ease::Linear;
        TweenLink::Add(transform->gameObject(), tween.id());
    }
    return tween;
}

// Accessor<T> keeps the typed getter and setter, while the end value travels packed, so one record
// layout serves every T. No target is set, so DOKill can't reach such a tween until the caller
// gives it one.
template <class T>
Tween Custom(std::function<T()> getter, std::function<void(T)> setter, TweenVec to, std::uint8_t mask,
             float duration) {
    // Both are needed: calling an empty std::function throws, and that would happen later, inside
    // the runner's step.
    if (!getter || !setter) return {};
    TweenData& tween = NewTween(duration);
    tween.value.channel = Channel::Custom;
    tween.value.custom = Accessor<T>{std::move(getter), std::move(setter)};
    tween.value.end = to;
    tween.value.mask = mask;
    return Tween(tween.id());
}

}  // namespace

Tween DOMove(Transform* t, Vector3 to, float d) { return Move(t, Channel::Position, to, kAll, d); }
Tween DOMoveX(Transform* t, float to, float d) { return Move(t, Channel::Position, OnAxis(0, to), Axis(0), d); }
Tween DOMoveY(Transform* t, float to, float d) { return Move(t, Channel::Position, OnAxis(1, to), Axis(1), d); }
Tween DOMoveZ(Transform* t, float to, float d) { return Move(t, Channel::Position, OnAxis(2, to), Axis(2), d); }
Tween DOLocalMove(Transform* t, Vector3 to, float d) { return Move(t, Channel::LocalPosition, to, kAll, d); }
Tween DOLocalMoveX(Transform* t, float to, float d) {
    return Move(t, Channel::LocalPosition, OnAxis(0, to), Axis(0), d);
}
Tween DOLocalMoveY(Transform* t, float to, float d) {
    return Move(t, Channel::LocalPosition, OnAxis(1, to), Axis(1), d);
}
Tween DOLocalMoveZ(Transform* t, float to, float d) {
    return Move(t, Channel::LocalPosition, OnAxis(2, to), Axis(2), d);
}

Tween DOJump(Transform* t, Vector3 to, float jumpPower, int numJumps, float d) {
    return Jump(t, Channel::Position, to, jumpPower, numJumps, d);
}
Tween DOLocalJump(Transform* t, Vector3 to, float jumpPower, int numJumps, float d) {
    return Jump(t, Channel::LocalPosition, to, jumpPower, numJumps, d);
}

Tween DORotate(Transform* t, Vector3 e, float d, RotateMode mode) { return Rotate(t, Channel::Rotation, e, d, mode); }
Tween DOLocalRotate(Transform* t, Vector3 e, float d, RotateMode mode) {
    return Rotate(t, Channel::LocalRotation, e, d, mode);
}

Tween DOLookAt(Transform* t, Vector3 towards, float d) {
    // The end value here is a world point, not angles; the rotation has to be worked out from it
    // once the start position is known.
    return TransformTween(t, Channel::Rotation, Motion::LookAt, d, [&](TweenValue& v) { v.end = Pack(towards); });
}

Tween DOScale(Transform* t, Vector3 to, float d) { return Move(t, Channel::Scale, to, kAll, d); }
Tween DOScale(Transform* t, float to, float d) { return Move(t, Channel::Scale, Vector3(to, to, to), kAll, d); }
Tween DOScaleX(Transform* t, float to, float d) { return Move(t, Channel::Scale, OnAxis(0, to), Axis(0), d); }
Tween DOScaleY(Transform* t, float to, float d) { return Move(t, Channel::Scale, OnAxis(1, to), Axis(1), d); }
Tween DOScaleZ(Transform* t, float to, float d) { return Move(t, Channel::Scale, OnAxis(2, to), Axis(2), d); }

Tween DOPath(Transform* t, std::vector<Vector3> waypoints, float d, PathType type, int resolution) {
    return TransformTween(t, Channel::Position, Motion::Path, d, [&](TweenValue& v) {
        // Moves from the by-value parameter, so the list is not copied again. With a null
        // transform this never runs and the list is simply dropped.
        v.waypoints = std::move(waypoints);
        v.pathType = type;
        v.pathResolution = resolution;
    });
}

Tween DOPunchPosition(Transform* t, Vector3 punch, float d, int vibrato, float elasticity) {
    // Punches pass 0 randomness and always fade out; shakes instead fix elasticity at 1 and let
    // the caller choose both.
    return Vibrate(t, Channel::LocalPosition, Motion::Punch, d, vibrato, punch, elasticity, 0.f, true);
}
Tween DOPunchRotation(Transform* t, Vector3 punch, float d, int vibrato, float elasticity) {
    return Vibrate(t, Channel::LocalRotation, Motion::Punch, d, vibrato, punch, elasticity, 0.f, true);
}
Tween DOPunchScale(Transform* t, Vector3 punch, float d, int vibrato, float elasticity) {
    return Vibrate(t, Channel::Scale, Motion::Punch, d, vibrato, punch, elasticity, 0.f, true);
}

Tween DOShakePosition(Transform* t, float d, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    return Vibrate(t, Channel::LocalPosition, Motion::Shake, d, vibrato, strength, 1.f, randomness, fadeOut);
}
Tween DOShakeRotation(Transform* t, float d, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    return Vibrate(t, Channel::LocalRotation, Motion::Shake, d, vibrato, strength, 1.f, randomness, fadeOut);
}
Tween DOShakeScale(Transform* t, float d, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    return Vibrate(t, Channel::Scale, Motion::Shake, d, vibrato, strength, 1.f, randomness, fadeOut);
}

Tween DOColor(std::function<Color()> getter, std::function<void(Color)> setter, Color to, float d) {
    return Custom<Color>(std::move(getter), std::move(setter), Pack(to), kAll, d);
}

Tween DOFade(std::function<Color()> getter, std::function<void(Color)> setter, float alpha, float d) {
    // The three zeros are filler: the kAlpha mask keeps red, green and blue as the getter returns
    // them, so fading to 0.5 doesn't turn the colour black.
    return Custom<Color>(std::move(getter), std::move(setter), Pack(Color(0.f, 0.f, 0.f, alpha)), kAlpha, d);
}

int DOKill(const Object* target, bool complete) {
    // FindCurrent may give null, and then there is nothing to kill and the answer is 0. The other
    // kill and count functions follow the same pattern.
    TweenRunner* runner = TweenRunner::FindCurrent();
    return runner ? runner->KillTarget(target, complete) : 0;
}

int KillTweensOf(const GameObject* object, bool complete) {
    TweenRunner* runner = TweenRunner::FindCurrent();
    return runner ? runner->KillTargetsOn(object, complete) : 0;
}

namespace DOTween {

Tween To(std::function<float()> getter, std::function<void(float)> setter, float to, float d) {
    return Custom<float>(std::move(getter), std::move(setter), Pack(to), kAll, d);
}
Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 to, float d) {
    return Custom<Vector2>(std::move(getter), std::move(setter), Pack(to), kAll, d);
}
Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to, float d) {
    return Custom<Vector3>(std::move(getter), std::move(setter), Pack(to), kAll, d);
}
Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color to, float d) {
    return Custom<Color>(std::move(getter), std::move(setter), Pack(to), kAll, d);
}

// The type is written engine::Sequence because this function's own name hides it inside the
// namespace. Passing true to Create asks for a sequence record, where NewTween passes false.
engine::Sequence Sequence() { return engine::Sequence(TweenRunner::Current().Create(true).id()); }

Tween DelayedCall(float seconds, TweenCallback fn, bool unscaledTime) {
    // The wait is the tween's duration, not a start delay, and the tween animates no value.
    // Negative seconds count as 0.
    TweenData& tween = NewTween(seconds);
    tween.action = std::move(fn);
    tween.unscaled = unscaledTime;
    return Tween(tween.id());
}

int KillAll(bool complete) {
    TweenRunner* runner = TweenRunner::FindCurrent();
    return runner ? runner->KillAll(complete) : 0;
}

int PlayingCount() {
    TweenRunner* runner = TweenRunner::FindCurrent();
    return runner ? runner->PlayingCount() : 0;
}

int TotalCount() {
    TweenRunner* runner = TweenRunner::FindCurrent();
    return runner ? runner->TotalCount() : 0;
}

// Tweens and sequences share one pool of records, so the counts are added: 200 and 50 reserve 250.
void SetTweensCapacity(int tweens, int sequences) { TweenRunner::Current().Reserve(tweens + sequences); }

}  // namespace DOTween

}  // namespace engine

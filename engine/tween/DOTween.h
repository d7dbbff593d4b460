// Making tweens: transform moves, jumps, rotations, scales and paths, punches and shakes; any
// float, Vector2, Vector3 or Color through a getter and a setter; delayed calls and sequences;
// killing by target. The tweens of widgets (fades, fills, anchored moves, the typewriter) are in
// WidgetTweens.h.
//
// A new tween plays from the next Tweens phase with the default ease (out-quad) and reads its
// start values when it starts, after its delay. Transform tweens target their transform: they
// stop silently (no callback) once it is destroyed, and DOKill(transform) kills them. DOKill
// matches targets exactly, so DOKill(gameObject) leaves its transform's tweens alone;
// KillTweensOf(gameObject) kills those too. Tweens inside a sequence belong to the sequence: kill
// the sequence, or give it a target. Getter/setter tweens call their getter once at the start
// (every step when they write part of the value, as DOFade does) and their setter every step;
// give them a target when those touch an object that may die.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/math/Math.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenPath.h"

namespace engine {

class GameObject;
class Object;
class Transform;

Tween DOMove(Transform* transform, Vector3 to, float duration);
Tween DOMoveX(Transform* transform, float to, float duration);
Tween DOMoveY(Transform* transform, float to, float duration);
Tween DOMoveZ(Transform* transform, float to, float duration);
Tween DOLocalMove(Transform* transform, Vector3 to, float duration);
Tween DOLocalMoveX(Transform* transform, float to, float duration);
Tween DOLocalMoveY(Transform* transform, float to, float duration);
Tween DOLocalMoveZ(Transform* transform, float to, float duration);
// A straight move with numJumps arcs of height jumpPower on top of it (eased as a whole).
Tween DOJump(Transform* transform, Vector3 to, float jumpPower, int numJumps, float duration);
Tween DOLocalJump(Transform* transform, Vector3 to, float jumpPower, int numJumps, float duration);
Tween DORotate(Transform* transform, Vector3 eulerAngles, float duration, RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(Transform* transform, Vector3 eulerAngles, float duration, RotateMode mode = RotateMode::Fast);
// Turns to face the world point `towards`, as seen from where the object is when it starts.
Tween DOLookAt(Transform* transform, Vector3 towards, float duration);
Tween DOScale(Transform* transform, Vector3 to, float duration);
Tween DOScale(Transform* transform, float to, float duration);
Tween DOScaleX(Transform* transform, float to, float duration);
Tween DOScaleY(Transform* transform, float to, float duration);
Tween DOScaleZ(Transform* transform, float to, float duration);
// From the world position at the start through each waypoint, at constant speed.
Tween DOPath(Transform* transform, std::vector<Vector3> waypoints, float duration, PathType type = PathType::Linear,
             int resolution = 10);

// Punches and shakes play about the local position, the local rotation (euler degrees) or the
// scale the transform has when they start, end exactly back there and are linear unless eased.
// They are linked (TweenLink.h): disabling the object kills them, as recycling it to a pool does.
// A punch goes towards `punch`, springs back past the start by `elasticity` (0..1) of the way
// and dies away; `vibrato` is how many times a second it swings.
Tween DOPunchPosition(Transform* transform, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.f);
Tween DOPunchRotation(Transform* transform, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.f);
Tween DOPunchScale(Transform* transform, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.f);
// A shake swings `vibrato` times a second up to `strength` on each axis (0: that axis stays
// still), each swing turned by up to `randomness` degrees away from straight back; with fadeOut
// the swings shrink to nothing by the end. Drawn from the engine's Random, so seeded tests repeat.
Tween DOShakePosition(Transform* transform, float duration, Vector3 strength, int vibrato = 10,
                      float randomness = 90.f, bool fadeOut = true);
Tween DOShakeRotation(Transform* transform, float duration, Vector3 strength, int vibrato = 10,
                      float randomness = 90.f, bool fadeOut = true);
Tween DOShakeScale(Transform* transform, float duration, Vector3 strength, int vibrato = 10,
                   float randomness = 90.f, bool fadeOut = true);

// The colour, or only the alpha, of anything that has one (widgets have their own, WidgetTweens.h).
Tween DOColor(std::function<Color()> getter, std::function<void(Color)> setter, Color to, float duration);
Tween DOFade(std::function<Color()> getter, std::function<void(Color)> setter, float alpha, float duration);

// Kills the tweens and sequences (not inside a sequence) whose target is `target`; with complete
// they first jump to their end. Returns how many were killed.
int DOKill(const Object* target, bool complete = false);
// The same for every tween that targets the object or any of its components (its transform's
// moves, its widgets' fades, ...).
int KillTweensOf(const GameObject* object, bool complete = false);

namespace DOTween {

Tween To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration);
Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 to, float duration);
Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to, float duration);
Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color to, float duration);

engine::Sequence Sequence();

// Calls fn after `seconds` (on unscaled time when asked); Kill(true) calls it at once.
Tween DelayedCall(float seconds, TweenCallback fn, bool unscaledTime = false);

int KillAll(bool complete = false);
// Tweens and sequences not inside a sequence: playing ones (delays included), and all alive.
int PlayingCount();
int TotalCount();
// Creates the records for this many tweens and sequences up front.
void SetTweensCapacity(int tweens, int sequences);

}  // namespace DOTween

}  // namespace engine

/*
 * Flies a coin along a two-part path computed from elapsed time. OnEnable rewinds the clock, the
 * first Update captures the start and draws the tilt through Begin, and later updates evaluate
 * PositionAt until the time is up and the coin is recycled. endPos must be set between enabling
 * and that first Update.
 */
#include "Home/PayObject.h"

#include <algorithm>
#include <cmath>

#include "Managers/ObjectPoolManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

using engine::Vector3;

namespace {

constexpr float kMinCross = 0.00001f;

}  // namespace

// The target is set after the coin is taken from the pool, so the flight is laid out on its first
// frame rather than here.
void PayObject::OnEnable() {
    time = 0;
    begun_ = false;
}

void PayObject::Begin() {
    begun_ = true;
    startPos = transform()->position();
    angle = engine::Random::Range(0.f, kMaxAngle);
    // The turning point lies half the distance beyond the target: from 0 to 10 it is 15.
    midPos = startPos + (endPos - startPos) * kOvershoot;
    const Vector3 cross = Vector3::Cross(endPos - startPos, Vector3::up());
    // A vertical flight has no sideways direction, so its cross product is near zero and the
    // sideways lift is dropped.
    crossVec = cross.magnitude() > kMinCross ? cross.normalized() : Vector3::zero();
    if (engine::Random::value() < 0.5f) crossVec = -crossVec;
}

Vector3 PayObject::PositionAt(float elapsed) const {
    Vector3 base;
    float lift = 0;
    if (elapsed < kOutSeconds) {
        base = Vector3::Lerp(startPos, midPos, std::clamp(2 * elapsed, 0.f, 1.f));
        // The square root makes the coin rise early. At 0.125 seconds it has covered a quarter of
        // the way out but has half its lift, 0.75 of 1.5.
        lift = distance * std::min(1.f, std::sqrt(2 * elapsed));
    } else {
        const float back = (elapsed - kOutSeconds) / kBackSeconds;
        base = Vector3::Lerp(midPos, endPos, std::clamp(back, 0.f, 1.f));
        // The lift falls from full to zero by the same root, so the two halves meet without a
        // jump.
        lift = distance * (1 - std::min(1.f, std::sqrt(std::max(back, 0.f))));
    }
    const float radians = angle * engine::Mathf::Deg2Rad;
    Vector3 at = base + crossVec * lift * std::sin(radians) + Vector3::up() * lift * std::cos(radians);
    at.y *= kHeightStretch;
    return at;
}

void PayObject::Update() {
    if (!begun_) Begin();
    time += engine::Time::deltaTime();
    if (time >= kOutSeconds + kBackSeconds) {
        if (ObjectPoolManager* pool = ObjectPoolManager::Instance()) {
            pool->RecycleObj(gameObject());
        } else {
            gameObject()->SetActive(false);
        }
        return;
    }
    transform()->set_position(PositionAt(time));
}

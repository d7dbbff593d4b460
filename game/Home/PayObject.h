// A coin that flies from where it appears to a target along a curve: first beyond the target,
// then back onto it, lifted sideways and upwards by a random tilt, and returns itself to the pool
// when it lands. A coin reused from the pool flies afresh.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/math/Math.h"

class PayObject : public engine::Behaviour {
public:
    static constexpr float kOutSeconds = 0.5f;
    static constexpr float kBackSeconds = 0.3f;
    static constexpr float kMaxAngle = 80.f;
    static constexpr float kOvershoot = 1.5f;
    static constexpr float kHeightStretch = 1.2f;

    engine::Vector3 startPos;
    engine::Vector3 endPos;
    engine::Vector3 midPos;
    engine::Vector3 crossVec;
    float time = 0;
    float angle = 0;  // degrees
    float distance = 1.5f;

    void OnEnable() override;
    void Update() override;

    // Where the coin is `elapsed` seconds into its flight.
    engine::Vector3 PositionAt(float elapsed) const;

private:
    void Begin();

    bool begun_ = false;
};

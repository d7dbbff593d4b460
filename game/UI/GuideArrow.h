// The ground arrow: it stands on the ground ahead of the avatar and points at the next goal, and
// hides once the avatar has reached it. While the tutorial runs a marker stands on the goal too.
// Its picture is child 0, tinted when the scene starts.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Math.h"

class GuideArrow : public engine::Behaviour {
public:
    static constexpr float kArriveDistance = 2.f;
    // How far ahead of the avatar the arrow stands: clear of its body, which would hide an arrow
    // pointing away from the camera.
    static constexpr float kLead = 2.2f;
    static constexpr float kHeight = 0.03f;
    static constexpr float kGrowSeconds = 0.2f;

    engine::Ref<engine::Transform> follow;  // the avatar
    engine::Ref<engine::Transform> target;

    static const engine::Color kTint;

    void Start() override;
    void DoLookAt(engine::Transform* to);
    void Hide();
    void LateUpdate() override;

private:
    static void PlaceMarker(const engine::Transform* at);
};

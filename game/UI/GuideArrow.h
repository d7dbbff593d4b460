// The ground arrow: it stands at the avatar's feet and points at the next goal, and hides once
// the avatar has reached it. While the tutorial runs a marker stands on the goal too.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class GuideArrow : public engine::Behaviour {
public:
    static constexpr float kArriveDistance = 2.f;
    static constexpr float kLead = 1.2f;  // how far ahead of the avatar the arrow stands
    static constexpr float kHeight = 0.03f;
    static constexpr float kGrowSeconds = 0.2f;

    engine::Ref<engine::Transform> follow;  // the avatar
    engine::Ref<engine::Transform> target;

    void DoLookAt(engine::Transform* to);
    void Hide();
    void LateUpdate() override;

private:
    static void PlaceMarker(const engine::Transform* at);
};

// The ground arrow of the first island: it stands at the avatar's feet and points at the next
// goal, and hides once the avatar has reached it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class GuideArrow : public engine::Behaviour {
public:
    static constexpr float kArriveDistance = 1.5f;
    static constexpr float kLead = 1.2f;  // how far ahead of the avatar the arrow stands

    engine::Ref<engine::Transform> follow;  // the avatar
    engine::Ref<engine::Transform> target;

    void DoLookAt(engine::Transform* to);
    void Hide();
    void LateUpdate() override;
};

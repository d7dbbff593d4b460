// One smith ticket lying in the smith house's yard. Collected, it hops up to a random point, then
// flies into the avatar while shrinking, and the avatar's reward effect shows as it arrives.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Math.h"

class DollPlayerController;

class TicketObject : public engine::Behaviour {
public:
    enum State : int { Resting = 0, Flying = 1 };

    static constexpr float kHopSeconds = 0.4f;
    static constexpr float kSpinExtra = 0.35f;

    int state = Resting;
    float time = 0;  // seconds flown
    float collectTime = 0.3f;
    engine::Vector3 midPos;
    engine::Ref<DollPlayerController> player;

    void OnEnable() override;
    void Update() override;
    void DoCollect();
};

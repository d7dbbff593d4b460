// The trigger of a gate. The hero leaving it facing away from the trigger's forward axis (so
// walking into the arena, not back out) closes the gate of that wave.
#pragma once

#include "engine/core/Component.h"

class DoorTrigger : public engine::Behaviour {
public:
    static constexpr float kFacingAway = 90.f;

    int id = 0;  // the gate's

    void Start() override;
    void OnTriggerExit(engine::Collider* other) override;
};

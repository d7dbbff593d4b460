// The smith house yard's pad: the avatar stepping on it collects the yard; robots do not.
#pragma once

#include "engine/core/Component.h"

class TicketTrigger : public engine::Behaviour {
public:
    void OnTriggerEnter(engine::Collider* other) override;
};

// The island's exit gate. It sits on the gate's door, two levels below the gate, whose first
// child holds the gate's season models: every one of them but the season's is hidden when it
// starts.
#pragma once

#include "engine/core/Component.h"

class ExitGate : public engine::Behaviour {
public:
    void Start() override;
};

// The HUD's order event panel: binds to the order manager and tells whether the three-day event
// has not begun, runs or is over.
#pragma once

#include "engine/core/Component.h"

class OrderEventPanel : public engine::Behaviour {
public:
    static constexpr double kEventHours = 72;

    int eventState = 0;  // 0 not begun, 1 running, 2 over

    // Starts the event when it never ran.
    void Init();
};

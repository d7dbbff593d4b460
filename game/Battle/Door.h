// An arena gate: it rises behind the hero once the hero has walked into the arena.
#pragma once

#include "engine/core/Component.h"

class Door : public engine::Behaviour {
public:
    static constexpr float kSunkHeight = -1.1f;
    static constexpr float kMoveSeconds = 0.8f;
    static constexpr int kBarrierChild = 2;

    int id = 0;

    void DoUp();
    void DoDown();
};

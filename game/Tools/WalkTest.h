// A keyboard mover for trying a scene out: the arrow keys (or WASD) walk the object at `speed`
// units a second, up moving it backward along its own forward and right moving it to its left,
// the step taken in its own space.
#pragma once

#include "engine/core/Component.h"

class WalkTest : public engine::Behaviour {
public:
    float speed = 10;

    void Update() override;
};

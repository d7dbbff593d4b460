// Unit directions in the ground plane (x-z, y up).
#pragma once

#include "engine/core/math/Vector3.h"

class Direction {
public:
    Direction() = delete;

    // 0 forward (+z), 1 right, 2 back, 3 left, 4 forward-left, 5 forward-right, 6 back-right,
    // anything else back-left.
    static engine::Vector3 GetNormalizedDir(int way);
    // Uniform over the directions of the ground plane.
    static engine::Vector3 GetRandomDir();
};

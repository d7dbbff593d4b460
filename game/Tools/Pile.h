// A two-state switch: shows only its child at `index`, flipping between the first two.
#pragma once

#include "engine/core/Component.h"

class Pile : public engine::Behaviour {
public:
    int index = 0;

    void ChangePile();
};

// The island's smith house, a pence-built station: its build stage (the smith record keeps the
// rest of its state).
#pragma once

#include "engine/core/Component.h"

class SmithHouse : public engine::Behaviour {
public:
    int stage = -1;  // -1 locked, 0 build site, 1 built
};

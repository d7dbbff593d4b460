// A chest lying on the arena: it is not drawn to the hero; brought to it, it shows a chest gain.
#pragma once

#include "Battle/Props/Prop.h"

class ChestProp : public Prop {
public:
    static constexpr int kGainType = 1;

    void PickUp() override;
};

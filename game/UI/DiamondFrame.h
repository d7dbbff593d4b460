// The not-enough-diamonds frame.
// Its content comes with its feature; until then it shows its title and closes.
#pragma once

#include "UI/LayerBase.h"

class DiamondFrame : public LayerBase {
public:
    DiamondFrame() {
        counted = false;
    }
};

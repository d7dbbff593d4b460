// The cloth fusion screen.
// Its content comes with its feature; until then it shows its title and closes.
#pragma once

#include "UI/LayerBase.h"

class ClothComposeLayer : public LayerBase {
public:
    ClothComposeLayer() {
        counted = false;
    }
};

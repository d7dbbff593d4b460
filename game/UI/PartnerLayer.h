// The partners screen.
// Its content comes with its feature; until then it shows its title and closes.
#pragma once

#include "UI/LayerBase.h"

class PartnerLayer : public LayerBase {
public:
    PartnerLayer() {
        resIndex = 2;
    }
};

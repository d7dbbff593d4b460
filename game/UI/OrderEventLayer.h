// The order event screen.
// Its content comes with its feature; until then it shows its title and closes.
#pragma once

#include "UI/LayerBase.h"

class OrderEventLayer : public LayerBase {
public:
    OrderEventLayer() {
        resIndex = 9;
    }
};

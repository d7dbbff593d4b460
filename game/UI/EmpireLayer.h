// The empire pass screen.
// Its content comes with its feature; until then it shows its title and closes.
#pragma once

#include "UI/LayerBase.h"

class EmpireLayer : public LayerBase {
public:
    EmpireLayer() {
        resIndex = 7;
    }
};

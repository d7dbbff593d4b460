// The gear screen (weapons, clothes and engines tabs).
// Its content comes with its feature; until then it shows its title and closes.
#pragma once

#include "UI/LayerBase.h"

class EquipLayer : public LayerBase {
public:
    EquipLayer() {
        resIndex = 1;
    }
    int tab = 0;
    void Init(int index) { tab = index; }
};

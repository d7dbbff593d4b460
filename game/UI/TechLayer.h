// The tech screen (tech tree tab first).
// Its content comes with its feature; until then it shows its title and closes.
#pragma once

#include "UI/LayerBase.h"

class TechLayer : public LayerBase {
public:
    TechLayer() {
        resIndex = 6;
    }
    int tab = 0;
    void Init(int index) { tab = index; }
};

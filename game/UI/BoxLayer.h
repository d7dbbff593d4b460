// The box opening screen; it takes a new list while open.
// Its content comes with its feature; until then it shows its title and closes.
#pragma once

#include <vector>

#include "Managers/PropMeta.h"
#include "UI/LayerBase.h"

class BoxLayer : public LayerBase {
public:
    BoxLayer() {
        counted = false;
        callBackOnClose = true;
    }
    std::vector<PropMeta> list;
    int type = 0;
    int index = 0;
    int repeat = 0;
    bool isBuy = false;
    bool isDelay = false;
    void Init(std::vector<PropMeta> items, int kind, int which, int times, bool bought, bool delayed) {
        list = std::move(items);
        type = kind;
        index = which;
        repeat = times;
        isBuy = bought;
        isDelay = delayed;
    }
};

// The cloth result frame of a fusion or downgrade.
// Its content comes with its feature; until then it shows its title and closes.
#pragma once

#include <vector>

#include "Managers/ClothMeta.h"
#include "Managers/PropMeta.h"
#include "UI/LayerBase.h"

class ClothReceiveFrame : public LayerBase {
public:
    ClothReceiveFrame() {
        counted = false;
    }
    int type = 0;
    std::vector<ClothMeta> cloths;
    std::vector<PropMeta> props;
    void Init(int kind, std::vector<ClothMeta> results, std::vector<PropMeta> items) {
        type = kind;
        cloths = std::move(results);
        props = std::move(items);
    }
};

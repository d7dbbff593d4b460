// The cloth detail frame, of an owned cloth or a preview of a kind and quality.
// Its content comes with its feature; until then it shows its title and closes.
#pragma once

#include "Managers/ClothMeta.h"
#include "UI/LayerBase.h"

class ClothFrame : public LayerBase {
public:
    ClothFrame() {
        counted = false;
    }
    ClothMeta data;
    void Init(const ClothMeta& cloth) { data = cloth; }
    void Init(int cfgId, int quality) { data = ClothMeta{cfgId, quality}; }
};

// The cloth downgrade frame.
// Its content comes with its feature; until then it shows its title and closes.
#pragma once

#include "Managers/ClothMeta.h"
#include "UI/LayerBase.h"

class ClothDownFrame : public LayerBase {
public:
    ClothDownFrame() {
        counted = false;
    }
    ClothMeta data;
    void Init(const ClothMeta& cloth) { data = cloth; }
};

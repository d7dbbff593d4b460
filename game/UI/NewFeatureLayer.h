// The announcement of a feature just unlocked.
// Its content comes with its feature; until then it shows its title and closes.
#pragma once

#include "UI/FeatureIds.h"
#include "UI/LayerBase.h"

class NewFeatureLayer : public LayerBase {
public:
    NewFeatureLayer() {
        callBackOnClose = true;
    }
    FeatureIds id = FeatureIds::Shop;
    void Init(FeatureIds feature) { id = feature; }
};

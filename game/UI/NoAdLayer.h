// The no-ads offer.
// Its content comes with its feature; until then it shows its title and closes.
#pragma once

#include "UI/LayerBase.h"

class NoAdLayer : public LayerBase {
public:
    NoAdLayer() {
        callBackOnClose = true;
    }
};

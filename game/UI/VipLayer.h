// The VIP offer.
// Its content comes with its feature; until then it shows its title and closes.
#pragma once

#include "UI/LayerBase.h"

class VipLayer : public LayerBase {
public:
    VipLayer() {
        callBackOnClose = true;
    }
};

// The announcement of a new offer.
// Its content comes with its feature; until then it shows its title and closes.
#pragma once

#include "UI/LayerBase.h"

class NewPackLayer : public LayerBase {
public:
    NewPackLayer() {
        callBackOnClose = true;
    }
    int id = 0;
    void Init(int which) { id = which; }
};

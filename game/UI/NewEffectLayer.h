// The announcement of a boost.
// Its content comes with its feature; until then it shows its title and closes.
#pragma once

#include "UI/LayerBase.h"

class NewEffectLayer : public LayerBase {
public:
    int id = 0;
    void Init(int which) { id = which; }
};

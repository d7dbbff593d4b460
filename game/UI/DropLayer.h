// The drop crate screen.
// Its content comes with its feature; until then it shows its title and closes.
#pragma once

#include "UI/LayerBase.h"

class DropLayer : public LayerBase {
public:
    int id = 0;
    void Init(int which) { id = which; }
};

// The engine fusion screen.
// Its content comes with its feature; until then it shows its title and closes.
#pragma once

#include "UI/LayerBase.h"

class EngineComposeLayer : public LayerBase {
public:
    EngineComposeLayer() {
        counted = false;
    }
};

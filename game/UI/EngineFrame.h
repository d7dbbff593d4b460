// The engine detail frame.
// Its content comes with its feature; until then it shows its title and closes.
#pragma once

#include "Managers/EngineMeta.h"
#include "UI/LayerBase.h"

class EngineFrame : public LayerBase {
public:
    EngineFrame() {
        counted = false;
    }
    EngineMeta data;
    void Init(const EngineMeta& engineMeta) { data = engineMeta; }
};

// The engine result frame of a fusion or downgrade.
// Its content comes with its feature; until then it shows its title and closes.
#pragma once

#include <vector>

#include "Managers/EngineMeta.h"
#include "Managers/PropMeta.h"
#include "UI/LayerBase.h"

class EngineReceiveFrame : public LayerBase {
public:
    EngineReceiveFrame() {
        counted = false;
    }
    int type = 0;
    std::vector<EngineMeta> engines;
    std::vector<PropMeta> props;
    void Init(int kind, std::vector<EngineMeta> results, std::vector<PropMeta> items) {
        type = kind;
        engines = std::move(results);
        props = std::move(items);
    }
};

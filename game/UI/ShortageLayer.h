// The shortage frame: what is missing for an action.
// Its content comes with its feature; until then it shows its title and closes.
#pragma once

#include <vector>

#include "Managers/PropMeta.h"
#include "UI/LayerBase.h"

class ShortageLayer : public LayerBase {
public:
    ShortageLayer() {
        counted = false;
    }
    std::vector<PropMeta> props;
    void Init(std::vector<PropMeta> items) { props = std::move(items); }
};

// The shop.
// Its content comes with its feature; until then it shows its title and closes.
#pragma once

#include <array>

#include "UI/LayerBase.h"

namespace engine {
class GameObject;
}  // namespace engine

class ShopLayer : public LayerBase {
public:
    ShopLayer() {
        resIndex = 3;
    }
    static constexpr int kTabs = 3;
    // The tabs' red marks; entry 2 mirrors the HUD's shop mark.
    std::array<engine::Ref<engine::GameObject>, kTabs> markReds;
};

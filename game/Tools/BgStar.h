// One tile of the scene fader's drifting star background: it drifts up and to the left by a
// fixed share of the screen every frame, whatever the frame time, and once it has left the top
// it jumps back below the lowest row, so the rows of tiles scroll without end.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Prefab;
}  // namespace engine

class BgStar : public engine::Behaviour {
public:
    // The tiling, in canvas units: each row sits this far right and down of the one above it, and
    // every two rows cover kRowPairHeight of screen height.
    static constexpr float kRowStepX = 189;
    static constexpr float kRowStepY = 336;
    static constexpr int kRowPairHeight = 672;

    float speed = 0.001f;  // share of the screen's size moved per frame
    float height = 0;
    int verticalCount = 0;

    // A faint star tile carrying this component.
    static const engine::Prefab& Template();

    void Start() override;
    void Update() override;
};

// A showcase background in the world: it rises steadily and, above a set height, drops back so
// its repeating pattern loops.
#pragma once

#include "engine/core/Component.h"

class ExhibitionGrid : public engine::Behaviour {
public:
    static constexpr float kTopHeight = 4.5f;
    static constexpr float kDrop = 6.5f;

    float speed = 0;  // world units a second

    void Update() override;
};

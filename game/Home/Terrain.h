// A piece of island terrain that belongs to an island number: piece 0 stands on the first island
// only, a piece k >= 1 from island k on, so the land grows island by island.
#pragma once

#include "engine/core/Component.h"

class Terrain : public engine::Behaviour {
public:
    int circulate = 0;

    // Whether the piece stands on the island with this counter.
    bool ShownOn(int islandCounter) const { return circulate == 0 ? islandCounter == 0 : islandCounter >= circulate; }
};

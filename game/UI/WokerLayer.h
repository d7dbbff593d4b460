// The worker office's screen.
// Its content comes with its feature; until then it shows its title and closes.
#pragma once

#include "UI/BuildingLayer.h"

class WokerLayer : public BuildingLayer {
public:
    // Flashes the upgrade button: the screen was opened by a guide or by walking there.
    bool lightning = false;
    void ShowLightning() { lightning = true; }
};

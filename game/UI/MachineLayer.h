// The refine machine's screen.
// Its content comes with its feature; until then it shows its title and closes.
#pragma once

#include "Home/RefineMachine.h"
#include "UI/BuildingLayer.h"

class MachineLayer : public BuildingLayer {
public:
    // Flashes the upgrade button: the screen was opened by a guide or by walking there.
    bool lightning = false;
    void ShowLightning() { lightning = true; }
    engine::Ref<RefineMachine> machine;
    void Init(RefineMachine* m) { machine = m; }
};

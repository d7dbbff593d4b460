// The battle's pause screen: continue the fight, or quit it as lost.
#pragma once

#include "UI/LayerBase.h"

class PauseLayer : public LayerBase {
public:
    engine::Ref<engine::Button> btnContinue;
    engine::Ref<engine::Button> btnQuit;

    PauseLayer() { counted = false; }

    void Awake() override;

    void DoContinue();
    // Quitting ends the fight at once; the lost result takes over.
    void DoQuit();
};

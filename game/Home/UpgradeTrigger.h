// The upgrade pad beside a refine machine: knows the machine it stands by. Opening the machine's
// screen when the avatar steps on it is the screen pad's job (LayerTrigger on the same object).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class RefineMachine;

class UpgradeTrigger : public engine::Behaviour {
public:
    engine::Ref<RefineMachine> refiner;  // on the pad's parent, if any

    void Awake() override;
};

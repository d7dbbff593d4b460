// The upgrade pad beside a refine machine or the mine office: knows the station it stands by.
// Opening the station's screen when the avatar steps on it is the screen pad's job (LayerTrigger
// on the same object or below it).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CropOffice;
class RefineMachine;

class UpgradeTrigger : public engine::Behaviour {
public:
    // On the pad's parent; the one the pad does not stand by stays empty.
    engine::Ref<RefineMachine> refiner;
    engine::Ref<CropOffice> office;

    void Awake() override;
};

// The traveler tent: its snow cover (the first child of its first child) shows only in the snow
// season.
#pragma once

#include "engine/core/Component.h"

class Tent : public engine::Behaviour {
public:
    void Awake() override { ShowSnow(); }
    void Start() override { ShowSnow(); }

private:
    void ShowSnow();
};

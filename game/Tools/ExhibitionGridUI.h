// A showcase background on a screen: it rises at a speed drawn on start and, once its lower half
// has passed the top of the screen, drops back below it.
#pragma once

#include "engine/core/Component.h"

class ExhibitionGridUI : public engine::Behaviour {
public:
    static constexpr float kMinSpeed = 20;
    static constexpr float kMaxSpeed = 40;

    float speed = 0;   // canvas units a second
    float height = 0;  // its rectangle's, taken on start

    void Start() override;
    void Update() override;
};

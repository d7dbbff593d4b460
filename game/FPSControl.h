// An optional frame-rate readout: every half second of real time it shows the frames per second
// measured over that stretch. Setting it up also sets the target frame rate to 30.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class FPSControl : public engine::Behaviour {
public:
    engine::Ref<engine::Text> fpsText;
    bool isShowFPS = true;
    float updateTimeT = 0.5f;  // seconds between two readings
    int framesCount = 0;
    float accumTime = 0;
    float leftTime = 0;  // 0, so the first frame already shows a reading

    void Awake() override;
    void Update() override;

    // Counts this frame and shows a reading when one is due.
    void ShowFps();
};

// The warning banner before the last wave's boss: it opens, scrolls its four labels in an
// endless 2680-unit loop for 3 s with its sound, closes and hides itself.
#pragma once

#include <array>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class WarningBar : public engine::Behaviour {
public:
    static constexpr float kLoop = 2680.f;
    static constexpr float kLeftEdge = -1340.f;
    static constexpr float kShownSeconds = 3.f;
    static constexpr float kOpenSeconds = 0.2f;

    engine::Ref<engine::Transform> node;  // the banner, scaled along y to open and close
    std::array<engine::Ref<engine::Transform>, 4> texts;
    float speed = 20;  // units a frame
    float time = 0;
    engine::AudioClipPtr warningSound;

    void OnEnable() override;
    void Update() override;
};

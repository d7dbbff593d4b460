// The arrow a beam monster lays in front of itself before it fires: shown, it grows to the beam's
// reach, stays a second, fades and goes back to the pool. Hidden early, it drops its fade.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class SpriteRenderer;
}

class RangeArrow : public engine::Behaviour {
public:
    static constexpr float kUnitsPerMetre = 4.f;
    static constexpr float kTipInset = 0.32f;
    static constexpr float kHoldSeconds = 1.f;
    static constexpr float kFadeSeconds = 0.2f;

    float range = 4;
    engine::Ref<engine::SpriteRenderer> sprite;
    float speed = 80;
    engine::Sequence sequence;
    float sizeY = 0;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
};

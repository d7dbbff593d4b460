// The ring-shaped ground warning of shells, beams and the flood: it fades in, stays and fades out
// in 1.2 s, then goes back to the pool. Hidden early, it drops its fade.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class SpriteRenderer;
}

class RangeRing : public engine::Behaviour {
public:
    static constexpr float kFadeSeconds = 0.2f;
    static constexpr float kHoldSeconds = 0.8f;

    engine::Ref<engine::SpriteRenderer> sprite;
    engine::Sequence sequence;

    void OnEnable() override;
    void OnDisable() override;
};

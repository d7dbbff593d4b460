// The emoji speech bubble over a character: it rises into view with emoji `id`, sinks away on
// Hide, shakes its emoji, and follows its target when one is set (hidden or not).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

class DialogBubble : public engine::Behaviour {
public:
    static constexpr float kRestHeight = 1.5f;
    static constexpr float kShownHeight = 2.5f;
    static constexpr float kRiseSeconds = 0.3f;
    static constexpr float kFadeOutSeconds = 0.2f;
    static constexpr int kShakes = 4;

    bool isZero = false;  // rise from height 0 instead of the bubble's own height
    engine::Ref<engine::SpriteRenderer> spriteRenderer;  // the emoji's: child 0
    float originY = 0;
    std::vector<std::string> emoji;  // emoji id 1 is the first
    engine::Ref<engine::Transform> target;

    void Awake() override;
    void LateUpdate() override;

    void Init(int id);
    void Hide();
    // 0 wiggles sideways, anything else bounces.
    void Shake(int index);

private:
    void FadeTo(float alpha, float seconds);
    engine::Ref<engine::SpriteRenderer> bubbleRenderer_;
};

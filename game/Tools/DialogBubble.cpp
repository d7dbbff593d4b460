/*
 * Shows, hides and shakes the bubble with tweens. Awake finds the two renderers, Init records the
 * base height that both the rise and the later sinking in Hide are measured from, and FadeTo keeps
 * bubble and emoji at the same alpha.
 */
#include "Tools/DialogBubble.h"

#include "engine/core/GameObject.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/WidgetTweens.h"

namespace {

const engine::Vector3 kTargetOffset(-0.5f, 4.3f, 2.f);
constexpr float kBounceHigh = 0.15f;
constexpr float kBounceLow = 0.09f;
constexpr float kBounceSeconds = 0.15f;
constexpr float kWiggle[] = {0.05f, -0.05f, -0.015f};
constexpr float kWiggleSeconds = 0.1f;

engine::Color WithAlpha(engine::Color color, float alpha) {
    color.a = alpha;
    return color;
}

}  // namespace

void DialogBubble::Awake() {
    bubbleRenderer_ = gameObject()->GetComponent<engine::SpriteRenderer>();
    if (!spriteRenderer && gameObject()->childCount() > 0) {
        spriteRenderer = gameObject()->GetChild(0)->GetComponent<engine::SpriteRenderer>();
    }
}

void DialogBubble::LateUpdate() {
    // Sets all three coordinates, so while there is a target it decides the height as well.
    if (target) transform()->set_position(target->position() + kTargetOffset);
}

void DialogBubble::Init(int id) {
    originY = isZero ? 0.f : transform()->position().y;
    // Ids count from 1, the list from 0; an id outside the list leaves the current sprite in
    // place.
    if (spriteRenderer && id >= 1 && id <= static_cast<int>(emoji.size())) spriteRenderer->sprite = emoji[id - 1];
    for (auto* renderer : {bubbleRenderer_.get(), spriteRenderer.get()}) {
        if (renderer) renderer->color = WithAlpha(engine::Color::white(), 0.f);
    }
    // Stops a move still running from an earlier Init or Hide, which would compete with the new
    // one. From an origin of 2 the bubble then starts at 3.5 and rises to 4.5.
    engine::DOKill(transform());
    engine::Vector3 position = transform()->position();
    position.y = originY + kRestHeight;
    transform()->set_position(position);
    engine::DOMoveY(transform(), originY + kShownHeight, kRiseSeconds);
    FadeTo(1.f, kRiseSeconds);
}

void DialogBubble::Hide() {
    engine::DOKill(transform());
    engine::DOMoveY(transform(), originY + kRestHeight, kRiseSeconds);
    // The fade is shorter than the sinking, 0.2 against 0.3 seconds, so the bubble is invisible
    // before it stops.
    FadeTo(0.f, kFadeOutSeconds);
}

void DialogBubble::FadeTo(float alpha, float seconds) {
    for (engine::SpriteRenderer* renderer : {bubbleRenderer_.get(), spriteRenderer.get()})
        engine::DOFade(renderer, alpha, seconds);
}

void DialogBubble::Shake(int index) {
    if (!spriteRenderer) return;
    engine::Transform* face = spriteRenderer->transform();
    engine::Sequence shake = engine::DOTween::Sequence();
    if (index != 0) {
        shake.Append(engine::DOLocalMoveY(face, kBounceHigh, kBounceSeconds))
            .Append(engine::DOLocalMoveY(face, kBounceLow, kBounceSeconds));
    } else {
        for (float x : kWiggle) shake.Append(engine::DOLocalMoveX(face, x, kWiggleSeconds));
    }
    // Both shakes last 0.3 seconds a round, 1.2 over the four loops. The target is the emoji's
    // transform, not the bubble's, which is the one Init and Hide kill.
    shake.SetLoops(kShakes).SetTarget(face);
}

/*
 * Drives a CanvasGroup's opacity, at once through Set or over time through a linear tween. Click
 * catching switches when a fade begins, not when it ends.
 */
#include "Tools/UIFader.h"

#include "engine/core/GameObject.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/WidgetTweens.h"

void UIFader::Awake() {
    if (!cg) cg = gameObject()->GetComponent<engine::CanvasGroup>();
}

void UIFader::FadeIn() { Fade(0.f, 1.f, true); }

void UIFader::FadeOut() { Fade(1.f, 0.f, false); }

void UIFader::Show() { Set(1.f, true); }

void UIFader::Hide() { Set(0.f, false); }

void UIFader::Fade(float from, float to, bool catchesClicks) {
    time = 0;
    startAlpha = from;
    targetAlpha = to;
    Set(from, catchesClicks);
    if (!cg) return;
    // Ends an earlier fade first, so that two tweens never pull the same opacity in different
    // directions.
    engine::DOKill(cg.get());
    engine::Ref<UIFader> self(this);
    engine::Tween fade = engine::DOFade(cg.get(), to, timeMax).SetEase(engine::Ease::Linear);
    fade.OnUpdate([self, fade] {
        // The reference is tested because the tween belongs to the group and may outlast this
        // fader.
        if (self) self->time = fade.Elapsed();
    });
}

void UIFader::Set(float alpha, bool catchesClicks) {
    if (!cg) return;
    cg->alpha = alpha;
    cg->blocksRaycasts = catchesClicks;
}

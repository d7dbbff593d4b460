#include "Tools/UIFader.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void UIFader::Awake() {
    if (!cg) cg = gameObject()->GetComponent<engine::CanvasGroup>();
}

void UIFader::Update() {
    if (time >= timeMax || !cg) return;
    time += engine::Time::deltaTime();
    cg->alpha = startAlpha + (targetAlpha - startAlpha) * std::min(1.f, time / timeMax);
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
}

void UIFader::Set(float alpha, bool catchesClicks) {
    if (!cg) return;
    cg->alpha = alpha;
    cg->blocksRaycasts = catchesClicks;
}

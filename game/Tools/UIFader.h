// Fades a group of controls in or out over 0.3 s; faded in it catches clicks, faded out it lets
// them through. Never faded, it keeps the opacity its screen gave it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"

class UIFader : public engine::Behaviour {
public:
    float startAlpha = 0;
    float targetAlpha = 0;
    float time = 0.3f;
    float timeMax = 0.3f;
    engine::Ref<engine::CanvasGroup> cg;

    void Awake() override;

    void FadeIn();
    void FadeOut();
    void Show();
    void Hide();

private:
    void Fade(float from, float to, bool catchesClicks);
    void Set(float alpha, bool catchesClicks);
};

/*
 * Runs two independent parts: a repeating tick that changes the picture and label while the
 * overlay is enabled, and the canvas group's alpha, which the open and close calls fade or set.
 */
#include "UI/LoadingLayer.h"

#include "engine/tween/DOTween.h"
#include "engine/tween/WidgetTweens.h"

void LoadingLayer::Awake() { canvasGroup = GetComponent<engine::CanvasGroup>(); }

// The zero delay makes the first tick immediate, so the first picture shown is already the one
// after `stage`.
void LoadingLayer::OnEnable() { InvokeRepeating("UpdateTime", &LoadingLayer::UpdateTime, 0.f, kTickSeconds); }

void LoadingLayer::OnDisable() { CancelInvoke("UpdateTime"); }

void LoadingLayer::UpdateTime() {
    ShowNextPicture(images, stage);
    if (txtLoading) txtLoading->set_text(LoadingLabel(stage));
}

void LoadingLayer::Open() { Fade(0, 1, kOpenSeconds, true); }

void LoadingLayer::OpenWithoutFade() {
    if (!canvasGroup) return;
    canvasGroup->alpha = 1;
    canvasGroup->blocksRaycasts = true;
}

void LoadingLayer::Close() { Fade(1, 0, kCloseSeconds, false); }

void LoadingLayer::Fade(float from, float to, float seconds, bool blocksPointer) {
    if (!canvasGroup) return;
    // A new fade replaces one still running.
    engine::DOKill(canvasGroup.get());
    canvasGroup->alpha = from;
    // The pointer switches at the start of the fade, so a closing overlay lets presses through
    // while it is still visible.
    canvasGroup->blocksRaycasts = blocksPointer;
    engine::DOFade(canvasGroup.get(), to, seconds);
}

/*
 * Tweens the alpha of a CanvasGroup. FadeIn and FadeOut set status and time before calling the
 * shared Fade, which reads time; its completion callback returns status to idle and, after a
 * fade-out, destroys the object.
 */
#include "SceneFader.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/SceneObjects.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/WidgetTweens.h"

void SceneFader::Awake() {
    canvasGroup = GetComponent<engine::CanvasGroup>();
    bgStarNode = gameObject()->Find("BgStarNode");
    engine::DontDestroyOnLoad(gameObject());
}

void SceneFader::FadeIn(float t) {
    status = kFadingIn;
    time = t;
    Fade(1.f, [this] { status = kIdle; });
}

void SceneFader::FadeOut(float t) {
    status = kFadingOut;
    time = t;
    if (bgStarNode) bgStarNode->SetActive(false);
    Fade(0.f, [this] {
        status = kIdle;
        engine::Destroy(gameObject());
    });
}

void SceneFader::Fade(float to, std::function<void()> done) {
    if (!canvasGroup) return;
    // Ends a fade still running, so that two tweens do not drive the same alpha.
    engine::DOKill(canvasGroup.get());
    // The fade belongs to the cover's own group, so it dies with the cover and `this` with it.
    engine::DOFade(canvasGroup.get(), to, std::abs(to - canvasGroup->alpha) * time)
        .SetEase(engine::Ease::Linear)
        .OnComplete(std::move(done));
}

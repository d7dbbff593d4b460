#include "SceneFader.h"

#include "engine/core/Time.h"

void SceneFader::Awake() {
    canvasGroup = GetComponent<engine::CanvasGroup>();
    bgStarNode = gameObject()->Find("BgStarNode");
    engine::DontDestroyOnLoad(gameObject());
}

void SceneFader::FadeIn(float t) {
    status = kFadingIn;
    time = t;
}

void SceneFader::FadeOut(float t) {
    status = kFadingOut;
    time = t;
    if (bgStarNode) bgStarNode->SetActive(false);
}

void SceneFader::Update() {
    if (!canvasGroup || status == kIdle) return;
    const float step = engine::Time::deltaTime() / time;
    if (status == kFadingOut) {
        if (canvasGroup->alpha > 0) {
            canvasGroup->alpha -= step;
        } else {
            status = kIdle;
            engine::Destroy(gameObject());
        }
    } else {
        if (canvasGroup->alpha < 1) canvasGroup->alpha += step;
        else status = kIdle;
    }
}

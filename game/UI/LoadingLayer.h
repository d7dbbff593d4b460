// The fading loading overlay: pictures and a "Loading..." label over the screen, faded in by
// Open (0.5 s) and out by Close (1 s). A closed overlay stays enabled at alpha 0 and lets the
// pointer through to the screens below it.
#pragma once

#include "UI/LoadingPictures.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

class LoadingLayer : public engine::Behaviour {
public:
    static constexpr float kOpenSeconds = 0.5f;
    static constexpr float kCloseSeconds = 1.f;
    static constexpr float kTickSeconds = 0.5f;

    engine::Ref<engine::CanvasGroup> canvasGroup;
    LoadingPictureSet images;
    engine::Ref<engine::Text> txtLoading;
    int stage = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void UpdateTime();
    void Open();
    void OpenWithoutFade();
    void Close();

private:
    // Sets the alpha now and tweens it to `to`; the overlay catches the pointer while it is shown.
    void Fade(float from, float to, float seconds, bool blocksPointer);
};

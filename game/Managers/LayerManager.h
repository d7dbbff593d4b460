// The battle scene's screen router, for now its two transition covers: the loading overlay and
// the circle wipe. Leaving a battle, it covers the screen and loads the next scene 1.5 s later,
// keeping its own object alive into that scene (except on a plain retry); the arriving scene's
// start destroys it.
//
// When it starts it takes over from the scene it arrived from: a home router that came along
// with its circle wipe is destroyed and this router's own wipe opens; otherwise its loading
// overlay fades out.
#pragma once

#include "Managers/Singleton.h"
#include "UI/CircleLayer.h"
#include "UI/LoadingLayer.h"
#include "engine/core/Ref.h"

class LayerManager : public Singleton<LayerManager> {
public:
    static constexpr float kLeaveDelay = 1.5f;

    engine::Ref<LoadingLayer> loadingLayer;
    engine::Ref<CircleLayer> circleLayer;

    void Start() override;

    // Back home, or into the deck battle scene again on a retry, behind the circle wipe. The
    // router survives the load in a challenge battle and whenever it is not a retry.
    void OpenCircleLayer(bool isRetry);
    // Back home, or into the four-seasons battle scene again on a retry, loaded in the background
    // behind the loading overlay. The router survives the load unless it is a retry.
    void OpenLoadingLayer(bool isRetry);

private:
    void TakeOverFromPreviousScene();
};

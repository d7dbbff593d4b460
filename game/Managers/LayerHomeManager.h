// The home scene's screen router, for now its transition covers: the cloud cover, the loading
// overlay and the circle wipe (a child of the router's own object). It opens the circle transition
// into a battle, keeping its own object alive into the battle scene, whose start destroys it.
// The scene "Loading" holds one too, for its cloud cover.
//
// When it starts it takes over from the scene it arrived from: the first scene's fade cover
// fades out, and the covers a battle router carried over are removed while the router's own
// cover opens.
#pragma once

#include "Managers/Singleton.h"
#include "UI/CircleLayer.h"
#include "UI/CloudLayer.h"
#include "UI/LoadingLayer.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"

class LayerHomeManager : public Singleton<LayerHomeManager> {
public:
    static constexpr float kFaderSeconds = 0.5f;
    static constexpr float kMusicFadeDelay = 0.5f;
    static constexpr float kMusicFadeSeconds = 1.f;
    static constexpr float kBattleLoadDelay = 3.f;  // after the music starts fading
    static constexpr float kOverlayRemovalDelay = 0.5f;

    engine::Ref<CloudLayer> cloudLayer;
    engine::Ref<LoadingLayer> loadingLayer;
    engine::Ref<CircleLayer> circleLayer;
    engine::AudioClipPtr circleSound;
    // Building screens open now that count: while any is open the avatar stands still.
    int layerCount = 0;

    void Start() override;

    // The clouds part, and the cover then hides itself.
    void OpenCloudLayer();
    // The clouds gather over the screen.
    void CloseCloudLayer();
    void CloseLoadingLayer();
    // Reveals the scene under the circle wipe.
    void CloseCircleLayer();
    // The transition into a battle, once the hand-off record is filled: the wipe closes and the
    // battle scene of the record's mode loads in the background 3.5 s later.
    void OpenCircleLayer();

private:
    void TakeOverFromPreviousScene();
    void ShowCloudLayer();
};

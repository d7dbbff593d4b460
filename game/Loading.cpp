/*
 * A repeating half-second tick drives the scene: it starts the home load, moves the label on, and
 * polls until both the load and the minimum time are reached. DoStart then runs as a timed
 * sequence and releases the activation that UpdateTime held back.
 */
#include "Loading.h"

#include "Managers/LayerHomeManager.h"
#include "Managers/SaveKeys.h"
#include "Managers/Storage.h"
#include "Scenes/SceneNames.h"
#include "UI/LoadingPictures.h"
#include "engine/tween/DOTween.h"

void Loading::Start() {
    if (LayerHomeManager* router = LayerHomeManager::Instance()) router->OpenCloudLayer();
    const int circulate = SaveKeys::circulate.Load(GameSaveStore());
    // The modulo keeps the index inside the list: with four pictures, island counter 6 shows
    // picture 2.
    if (img && !sprites.empty()) img->set_sprite(sprites[static_cast<std::size_t>(circulate) % sprites.size()]);
    engine::DOTween::DelayedCall(kShowDelay, [this] {
        if (anim) anim->SetInteger(kStateParameter, 0);
    }).SetTarget(this);
}

void Loading::OnEnable() { InvokeRepeating("UpdateTime", &Loading::UpdateTime, 0.f, kTickSeconds); }

void Loading::OnDisable() { CancelInvoke("UpdateTime"); }

void Loading::UpdateTime() {
    time += kTickSeconds;
    // The first tick comes at once, so time passes 1 on the third tick, at 1.5; the check on async
    // keeps later ticks from loading again.
    if (time > 1 && !async) {
        async = engine::SceneManager::Current().LoadSceneAsync(SceneNames::home);
        if (async) async->allowSceneActivation = false;
    }
    ++stage;
    if (txtLoading) txtLoading->set_text(LoadingLabel(stage));
    if (async && async->progress() >= kReadyProgress && time > kMinimumSeconds) {
        DoStart();
        // Keeps the closing sequence from starting twice before the island takes over.
        time = -100;
    }
}

void Loading::DoStart() {
    if (anim) anim->SetInteger(kStateParameter, 1);
    engine::DOTween::Sequence()
        .AppendInterval(kCloudDelay)
        .AppendCallback([] {
            if (LayerHomeManager* router = LayerHomeManager::Instance()) router->CloseCloudLayer();
        })
        .AppendInterval(kActivationDelay)
        .AppendCallback([this] {
            if (async) async->allowSceneActivation = true;
        })
        .SetTarget(this);
}

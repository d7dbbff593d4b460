#include "Managers/LayerHomeManager.h"

#include "Managers/AudioManager.h"
#include "Managers/FabManager.h"
#include "SceneFader.h"
#include "Scenes/SceneNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/tween/DOTween.h"

namespace {

engine::GameObject* ParentObject(const engine::Component& component) {
    engine::Transform* parent = component.transform()->parent();
    return parent ? parent->gameObject() : nullptr;
}

}  // namespace

void LayerHomeManager::Start() { TakeOverFromPreviousScene(); }

void LayerHomeManager::TakeOverFromPreviousScene() {
    if (SceneFader* fader = engine::FindObjectOfType<SceneFader>()) fader->FadeOut(kFaderSeconds);

    // Our own covers are disabled at the start, so an enabled one came with the previous scene.
    if (LoadingLayer* overlay = engine::FindObjectOfType<LoadingLayer>()) {
        CloseLoadingLayer();
        engine::Ref<engine::GameObject> previousRouter(ParentObject(*overlay));
        engine::DOTween::DelayedCall(kOverlayRemovalDelay, [previousRouter] {
            if (previousRouter) engine::Destroy(previousRouter.get());
        }).SetTarget(this);
    } else if (CircleLayer* wipe = engine::FindObjectOfType<CircleLayer>()) {
        engine::GameObject* owner = ParentObject(*wipe);
        if (owner && owner != gameObject()) engine::Destroy(owner);
        CloseCircleLayer();
    }
}

void LayerHomeManager::ShowCloudLayer() {
    if (!cloudLayer->gameObject()->activeSelf()) cloudLayer->gameObject()->SetActive(true);
}

void LayerHomeManager::OpenCloudLayer() {
    if (!cloudLayer) return;
    ShowCloudLayer();
    cloudLayer->DoOpen();
}

void LayerHomeManager::CloseCloudLayer() {
    if (!cloudLayer) return;
    ShowCloudLayer();
    cloudLayer->DoClose();
}

void LayerHomeManager::CloseLoadingLayer() {
    if (!loadingLayer) return;
    loadingLayer->gameObject()->SetActive(true);
    loadingLayer->Close();
}

void LayerHomeManager::CloseCircleLayer() {
    if (!circleLayer) return;
    circleLayer->gameObject()->SetActive(true);
    circleLayer->Close();
}

void LayerHomeManager::OpenCircleLayer() {
    if (circleLayer) circleLayer->gameObject()->SetActive(true);
    engine::DontDestroyOnLoad(gameObject());
    if (AudioManager* audio = AudioManager::Instance(); audio && circleSound) audio->PlaySound(circleSound);
    engine::DOTween::Sequence()
        .AppendInterval(kMusicFadeDelay)
        .AppendCallback([] {
            if (AudioManager* audio = AudioManager::Instance()) audio->FadeOut(kMusicFadeSeconds);
        })
        .AppendInterval(kBattleLoadDelay)
        .AppendCallback([] {
            const FabManager* record = FabManager::Instance();
            const bool challenge = record && record->mode != 0;
            engine::SceneManager::Current().LoadSceneAsync(challenge ? SceneNames::battleDeck : SceneNames::battleSeasons);
        })
        .SetTarget(this);
}

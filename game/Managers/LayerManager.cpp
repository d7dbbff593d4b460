#include "Managers/LayerManager.h"

#include "Managers/FabManager.h"
#include "Scenes/SceneNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/tween/DOTween.h"

void LayerManager::Start() { TakeOverFromPreviousScene(); }

void LayerManager::TakeOverFromPreviousScene() {
    // Our own wipe is disabled at the start, so an enabled one came with the previous scene.
    CircleLayer* wipe = engine::FindObjectOfType<CircleLayer>();
    engine::Transform* owner = wipe ? wipe->transform()->parent() : nullptr;
    if (owner && owner != transform()) {
        engine::Destroy(owner->gameObject());
        if (circleLayer) {
            circleLayer->gameObject()->SetActive(true);
            circleLayer->Close();
        }
    } else if (loadingLayer) {
        loadingLayer->gameObject()->SetActive(true);
        loadingLayer->Close();
    }
}

void LayerManager::OpenCircleLayer(bool isRetry) {
    if (circleLayer) circleLayer->gameObject()->SetActive(true);
    const FabManager* record = FabManager::Instance();
    if ((record && record->mode > 0) || !isRetry) engine::DontDestroyOnLoad(gameObject());
    engine::DOTween::DelayedCall(kLeaveDelay, [isRetry] {
        engine::SceneManager::Current().LoadScene(isRetry ? SceneNames::battleDeck : SceneNames::home);
    }).SetTarget(this);
}

void LayerManager::OpenLoadingLayer(bool isRetry) {
    if (loadingLayer) {
        loadingLayer->gameObject()->SetActive(true);
        loadingLayer->Open();
    }
    if (!isRetry) engine::DontDestroyOnLoad(gameObject());
    engine::DOTween::DelayedCall(kLeaveDelay, [isRetry] {
        engine::SceneManager::Current().LoadSceneAsync(isRetry ? SceneNames::battleSeasons : SceneNames::home);
    }).SetTarget(this);
}

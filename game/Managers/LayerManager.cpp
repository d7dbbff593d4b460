/*
 * Opens a screen by activating its object before calling into it, and skips any reference the
 * scene left unset. Both exits follow one path: the cover is enabled first, then a delayed call
 * hides the result screens and starts the asynchronous load. Going home and retrying differ in the
 * scene loaded and in whether the router is kept across the load.
 */
#include "Managers/LayerManager.h"

#include "Battle/GameManager.h"
#include "Scenes/SceneNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObjects.h"
#include "engine/tween/DOTween.h"

namespace {

void Enable(engine::Behaviour* screen) {
    if (screen) screen->gameObject()->SetActive(true);
}

}  // namespace

void LayerManager::OpenReviveLayer() {
    if (GameManager* game = GameManager::Instance()) game->isRevived = true;
    OpenBattleEndLayer(-1);
}

void LayerManager::OpenBattleEndLayer(int result) {
    // The stage screen takes precedence when both are set; with neither set, the result is
    // dropped.
    if (battleEndLayer) {
        Enable(battleEndLayer.get());
        battleEndLayer->Init(result);
    } else if (challengeEndLayer) {
        Enable(challengeEndLayer.get());
        challengeEndLayer->Init(result);
    }
}

void LayerManager::OpenNoAdLayer() {
    if (noAdLayer && !noAdLayer->gameObject()->activeSelf()) Enable(noAdLayer.get());
}

void LayerManager::OpenPauseLayer() { Enable(pauseLayer.get()); }

void LayerManager::HideResults() {
    if (battleEndLayer) battleEndLayer->gameObject()->SetActive(false);
    if (challengeEndLayer) challengeEndLayer->gameObject()->SetActive(false);
}

void LayerManager::OpenCircleLayer(bool isRetry) {
    Enable(circleLayer.get());
    const GameManager* game = GameManager::Instance();
    // Only a stage retry lets the router go with its scene. Without a GameManager, a retry counts
    // as a stage one.
    if ((game && game->mode != BattleMode::Stage) || !isRetry) engine::DontDestroyOnLoad(gameObject());
    engine::DOTween::DelayedCall(kLeaveDelay, [this, isRetry] {
        HideResults();
        engine::SceneManager::Current().LoadSceneAsync(isRetry ? SceneNames::battleDeck : SceneNames::home);
    }).SetTarget(this);
}

void LayerManager::OpenLoadingLayer(bool isRetry) {
    if (loadingLayer) {
        Enable(loadingLayer.get());
        loadingLayer->Open();
    }
    if (!isRetry) engine::DontDestroyOnLoad(gameObject());
    engine::DOTween::DelayedCall(kLeaveDelay, [this, isRetry] {
        // Hidden only now, so the results stay active beneath the cover until the load starts.
        HideResults();
        engine::SceneManager::Current().LoadSceneAsync(isRetry ? SceneNames::battleSeasons : SceneNames::home);
    }).SetTarget(this);
}

void LayerManager::CloseLoadingLayer() {
    if (!loadingLayer) return;
    // Enabled first, so that Close runs on an active object.
    Enable(loadingLayer.get());
    loadingLayer->Close();
}

void LayerManager::CloseCircleLayer() {
    if (!circleLayer) return;
    Enable(circleLayer.get());
    circleLayer->Close();
}

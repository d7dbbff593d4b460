#include "UI/BattleEndLayer.h"

#include "Battle/GameManager.h"
#include "Managers/AudioManager.h"
#include "Managers/FabManager.h"
#include "Managers/LayerManager.h"

void BattleEndLayer::Awake() {
    LayerBase::Awake();
    engine::Ref<BattleEndLayer> self(this);
    if (btnHome) btnHome->onClick.AddListener([self] {
        if (self) self->BackHome();
    });
    if (btnRetry) btnRetry->onClick.AddListener([self] {
        if (self) self->DoRetry();
    });
}

void BattleEndLayer::Init(int result) {
    if (FabManager* record = FabManager::Instance()) record->result = result == 1;
    if (GameManager* game = GameManager::Instance()) game->SetTimeScale(1);
}

void BattleEndLayer::BackHome() {
    // A claimed stage win sends the island on to the next stage.
    FabManager* record = FabManager::Instance();
    const GameManager* game = GameManager::Instance();
    if (record && game && record->result && !isChallenge) record->battleMap = game->map + 1;
    Leave(false);
}

void BattleEndLayer::DoRetry() { Leave(true); }

void BattleEndLayer::Leave(bool isRetry) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayClick();
    LayerManager* router = LayerManager::Instance();
    if (!router) return;
    if (isChallenge) router->OpenCircleLayer(isRetry);
    else router->OpenLoadingLayer(isRetry);
}

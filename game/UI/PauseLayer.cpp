/*
 * Handles the two ways out of the pause screen: continuing clears the HUD's pause flag and puts
 * the time scale back to 1, while quitting marks the battle lost and opens the end layer.
 */
#include "UI/PauseLayer.h"

#include "Battle/GameManager.h"
#include "Managers/AudioManager.h"
#include "Managers/LayerManager.h"
#include "UI/UIManager.h"
#include "engine/core/GameObject.h"

void PauseLayer::Awake() {
    LayerBase::Awake();
    // The listeners test this Ref at each click, so they do nothing once the layer is gone.
    engine::Ref<PauseLayer> self(this);
    if (btnContinue) btnContinue->onClick.AddListener([self] {
        if (self) self->DoContinue();
    });
    if (btnQuit) btnQuit->onClick.AddListener([self] {
        if (self) self->DoQuit();
    });
}

void PauseLayer::DoContinue() {
    if (UIManager* hud = UIManager::Instance()) hud->isPause = false;
    gameObject()->SetActive(false);
    if (GameManager* game = GameManager::Instance()) game->SetTimeScale(1);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayClick();
}

void PauseLayer::DoQuit() {
    gameObject()->SetActive(false);
    // The state is already Lost when the end layer opens.
    if (GameManager* game = GameManager::Instance()) game->state = BattleState::Lost;
    if (LayerManager* router = LayerManager::Instance()) router->OpenBattleEndLayer(-1);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayClick();
}

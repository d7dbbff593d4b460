#include "UI/LevelRewardLayer.h"

#include "Managers/AudioManager.h"
#include "Managers/HomeManager.h"
#include "Managers/LayerHomeManager.h"
#include "engine/tween/DOTween.h"

bool LevelRewardLayer::NoAd() {
    const HomeManager* home = HomeManager::Instance();
    return home && home->isNoAd;
}

void LevelRewardLayer::Awake() {
    LayerBase::Awake();
    if (tip) btnY = tip->localPosition().y;
    engine::Ref<LevelRewardLayer> self(this);
    if (btnFree) btnFree->onClick.AddListener([self] {
        if (self) self->DoReveice(0);
    });
    if (btnAd) {
        btnAd->onClaim = [self](int multiplier) {
            if (self) self->AdRewardCallfunc(multiplier);
        };
        // The claim is the screen's, through its click lock: the claim button has no press of its own.
        if (auto* press = btnAd->gameObject()->GetComponent<engine::Button>()) press->onClick.AddListener([self] {
            if (self) self->DoReveice(1);
        });
    }
    if (btnVip) btnVip->onClick.AddListener([self] {
        if (self) self->OpenVip();
    });
}

void LevelRewardLayer::DoReveice(int idx) {
    if (!isClickable || !IsOpen()) return;
    isClickable = false;
    if (idx == 0) {
        TakeFreeCard();
        Close();
    } else if (btnAd) {
        btnAd->Claim();
    }
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayClick();
    engine::Ref<LevelRewardLayer> self(this);
    engine::DOTween::DelayedCall(kClickLock, [self] {
        if (self) self->isClickable = true;
    }).SetTarget(this);
}

void LevelRewardLayer::OpenVip() {
    if (!NoAd()) {
        if (LayerHomeManager* router = LayerHomeManager::Instance()) router->OpenNoAdLayer();
    }
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayClick();
}

void LevelRewardLayer::RefreshVip() {
    const bool noAd = NoAd();
    if (vipNode) vipNode->SetActive(noAd);
    if (noVipNode) noVipNode->SetActive(!noAd);
    if (btnVip) btnVip->set_interactable(!noAd);
}

void LevelRewardLayer::RefreshBtn() {
    if (btnAd) btnAd->Refresh();
}

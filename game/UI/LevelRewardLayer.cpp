/*
 * Carries the flow a level-up popup follows from opening to claim. PlayCardsIn animates the cards
 * and then sets isClickable, the lock that DoReveice tests and takes on a press. A free claim lets
 * the derived class take its reward and closes the popup; an ad claim goes to btnAd, whose onClaim
 * later brings a multiplier to AdRewardCallfunc. The tweens and the delayed unlock are tied to the
 * popup as their target.
 */
#include "UI/LevelRewardLayer.h"

#include "Managers/AudioManager.h"
#include "Managers/HomeManager.h"
#include "Managers/LayerHomeManager.h"
#include "engine/core/GameObject.h"
#include "engine/tween/DOTween.h"
#include "engine/ui/Text.h"

bool LevelRewardLayer::NoAd() {
    const HomeManager* home = HomeManager::Instance();
    return home && home->isNoAd;
}

void LevelRewardLayer::Awake() {
    LayerBase::Awake();
    // The row's resting height is read once, before PlayCardsIn ever moves it. Read during a slide
    // it would be too low, and the row would settle lower with it.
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
    // A press is dropped while the lock is held or the popup is not open, so a double tap claims
    // once.
    if (!isClickable || !IsOpen()) return;
    isClickable = false;
    if (idx == 0) {
        // The reward is taken before Close, since closing leads to AfterClose, where a derived
        // popup may hand over and clear what was taken.
        TakeFreeCard();
        Close();
    } else if (btnAd) {
        btnAd->Claim();
    }
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayClick();
    engine::Ref<LevelRewardLayer> self(this);
    // The lock opens again by itself after 2 s, so an ad claim that brought no reward can be
    // pressed again.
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

void LevelRewardLayer::ShowBadge(engine::Transform* badge, int level) {
    if (!badge) return;
    // Starting from zero makes the badge grow anew each time the popup opens.
    badge->set_localScale(engine::Vector3::zero());
    if (badge->childCount() > 0) {
        if (auto* text = badge->GetChild(0)->gameObject()->GetComponent<engine::Text>())
            text->set_text(std::to_string(level));
    }
    engine::DOScale(badge, 1.f, kBadgeSeconds).SetTarget(this);
}

void LevelRewardLayer::PlayCardsIn() {
    for (const auto& card : cards)
        if (card) card->set_localScale(engine::Vector3::zero());
    if (tip) tip->gameObject()->SetActive(false);
    // The cards stay invisible for 0.6 s, jump to half size, grow to 1.1 in 0.2 s and settle at 1
    // in 0.1 s. The claims therefore unlock about 0.9 s after the call.
    engine::Sequence seq = engine::DOTween::Sequence().AppendInterval(kCardsDelay).AppendCallback([this] {
        for (const auto& card : cards)
            if (card) card->set_localScale(engine::Vector3::one() * kCardsFrom);
    });
    // Both cards move together: the first appends, the second joins it.
    struct Step { float scale, seconds; };
    for (const Step step : {Step{kCardsOvershoot, kGrowSeconds}, Step{1.f, kSettleSeconds}}) {
        // The flag follows the cards that exist, not their index: with card 0 unset, card 1
        // appends and the step keeps its place in time.
        bool first = true;
        for (const auto& card : cards) {
            if (!card) continue;
            if (first) seq.Append(engine::DOScale(card.get(), step.scale, step.seconds));
            else seq.Join(engine::DOScale(card.get(), step.scale, step.seconds));
            first = false;
        }
    }
    seq.AppendCallback([this] {
        isClickable = true;
        if (!tip) return;
        tip->gameObject()->SetActive(true);
        const engine::Vector3 at = tip->localPosition();
        tip->set_localPosition(engine::Vector3(at.x, btnY - kTipDrop, at.z));
        engine::DOLocalMoveY(tip.get(), btnY, kTipSeconds).SetTarget(this);
    });
    seq.SetTarget(this);
}

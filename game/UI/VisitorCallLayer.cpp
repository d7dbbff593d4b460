/*
 * Runs a call screen that takes payment for a visitor and leaves bringing it to the subclass,
 * through TimeLeft, Cooldown, CanCall and Call. DoAccept tests CanCall before anything is spent,
 * records the choice in selectId and ends in Call, by way of CallByAd for the ad button. While the
 * screen is open, UpdateTime ticks once a second and has RefreshBtn redo the buttons when they no
 * longer match the state.
 */
#include "UI/VisitorCallLayer.h"

#include <algorithm>

#include "Managers/AudioManager.h"
#include "Managers/DropManager.h"
#include "Managers/EngineManager.h"
#include "Managers/HomeManager.h"
#include "Managers/LayerHomeManager.h"
#include "Managers/PartnerManager.h"
#include "Tools/Number.h"
#include "Tools/Utils.h"
#include "UI/ClaimButton.h"
#include "UI/UIHomeManager.h"
#include "engine/core/GameObject.h"

namespace {

constexpr int kHotSaleDuty = 25;
// The HUD's drop bar of the hot sale.
constexpr int kDropBar = 0;
constexpr int kHotSaleBar = 0;

}  // namespace

void VisitorCallLayer::Awake() {
    BuildingLayer::Awake();
    engine::Ref<VisitorCallLayer> self(this);
    if (btnDiamond) btnDiamond->onClick.AddListener([self] {
        if (self) self->DoAccept(0);
    });
    if (btn) btn->onClick.AddListener([self] {
        if (self) self->DoAccept(1);
    });
}

int VisitorCallLayer::AdStateNow() {
    const HomeManager* home = HomeManager::Instance();
    if (!home) return kWatchAd;
    if (home->isNoAd) return kFree;
    return home->adCard > 0 ? kAdCard : kWatchAd;
}

// The parts simply add up: a partner share of 30 and a bonus of 10 give 30 + 210 + 10 = 250
// seconds. A missing manager counts as 0.
float VisitorCallLayer::HotSaleSeconds() {
    PartnerManager* partners = PartnerManager::Instance();
    const EngineManager* engines = EngineManager::Instance();
    const float share = partners ? static_cast<float>(partners->GetRate(kHotSaleDuty)) : 0.f;
    return share + kHotSaleSeconds + static_cast<float>(engines ? engines->speakerBonus : 0);
}

bool VisitorCallLayer::BuyHotSale() {
    HomeManager* home = HomeManager::Instance();
    if (!home) return false;
    if (home->diamond < kCallDiamonds) {
        if (LayerHomeManager* router = LayerHomeManager::Instance()) router->OpenDiamondFrame();
        return false;
    }
    home->UpdateDiamond(-kCallDiamonds, 0);
    if (DropManager* drops = DropManager::Instance()) drops->speakerDuration += HotSaleSeconds();
    if (UIHomeManager* hud = UIHomeManager::Instance()) hud->AddBar(kDropBar, kHotSaleBar);
    return true;
}

void VisitorCallLayer::OnOpen() {
    BuildingLayer::OnOpen();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayLayer2();
    RefreshBtn();
    // The delay of 0 makes the first tick come without waiting a second, so the texts are soon
    // filled.
    InvokeRepeating("UpdateTime", &VisitorCallLayer::UpdateTime, 0.f, 1.f);
}

void VisitorCallLayer::OnClose() {
    CancelInvoke("UpdateTime");
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayLayer2();
    BuildingLayer::OnClose();
}

void VisitorCallLayer::Lock(engine::Button* button, engine::GrayEffect* gray, bool locked) {
    if (button) button->set_interactable(!locked);
    if (gray) gray->set_factor(locked ? 1.f : 0.f);
}

void VisitorCallLayer::RefreshBtn() {
    const bool cooling = Cooldown() > 0;
    const bool callable = CanCall();
    Lock(btnDiamond.get(), diamondGray.get(), !callable);
    // The cool-down locks the ad call alone; the diamond call above depends on CanCall and nothing
    // else.
    Lock(btn.get(), btnGray.get(), cooling || !callable);
    if (txtCd) txtCd->gameObject()->SetActive(cooling);
    if (btnContent) btnContent->SetActive(!cooling);

    adState = AdStateNow();
    const HomeManager* home = HomeManager::Instance();
    if (adCardNode) adCardNode->SetActive(adState == kAdCard);
    if (txtAdCard && home && adState == kAdCard) txtAdCard->set_text(Number::Numdispose(engine::BigDecimal(home->adCard)));
    // The state is the index, so adSprites must be ordered as kWatchAd, kFree, kAdCard.
    if (iconAd) iconAd->set_sprite(adSprites[static_cast<std::size_t>(adState)]);
}

void VisitorCallLayer::UpdateTime() {
    // A visitor already due shows 0s, not a negative time, and the cast drops the fraction: 12.9
    // shows as 12s.
    const float left = std::max(TimeLeft(), 0.f);
    if (txtTime) txtTime->set_text(std::to_string(static_cast<int>(left)) + "s");
    // A visitor that came or left meanwhile turns the calls off or on again.
    const bool shownCooling = txtCd && txtCd->gameObject()->activeSelf();
    // What the widgets show now serves as the remembered state, so no copy is kept. With no
    // diamond button the call counts as shown callable.
    const bool shownCallable = !btnDiamond || btnDiamond->interactable();
    if (shownCooling != (Cooldown() > 0) || shownCallable != CanCall()) RefreshBtn();
    if (txtCd && Cooldown() > 0) txtCd->set_text(Utils::GetTimeStr(Cooldown(), 2, 0));
}

void VisitorCallLayer::DoAccept(int idx) {
    if (!IsOpen() || closing() || !CanCall()) return;
    selectId = idx;
    HomeManager* home = HomeManager::Instance();
    if (!home) return;
    if (idx == 0) {
        if (!BuyHotSale()) return;
        Call();
    } else {
        if (Cooldown() > 0) return;
        // The wallet may have changed since the last refresh, so the state is read again before it
        // decides how to pay.
        adState = AdStateNow();
        if (adState == kFree) {
            CallByAd();
        } else if (adState == kAdCard) {
            // CanCall was tested on entry, so the card is not spent when no visitor can be called.
            home->adCard -= 1;
            CallByAd();
        } else if (ClaimButton::showRewarded) {
            // The ad may finish after this screen has closed; CallByAd therefore asks CanCall
            // again but does not require the screen to be open.
            engine::Ref<VisitorCallLayer> self(this);
            ClaimButton::showRewarded([self] {
                if (self) self->CallByAd();
            });
        }
    }
    // Call belongs to the subclass and may close the screen, in which case there is nothing to
    // redraw.
    if (IsOpen() && !closing()) {
        RefreshBtn();
        UpdateTime();
    }
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayClick();
}

void VisitorCallLayer::CallByAd() {
    // An ad that pays after the visitor came on its own brings nobody and marks nothing.
    if (!CanCall()) return;
    // Set again because selectId may have changed while the ad was running, and Call reads it to
    // tell who paid.
    selectId = 1;
    Call();
}

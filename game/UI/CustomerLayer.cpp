#include "UI/CustomerLayer.h"

#include <algorithm>
#include <cmath>

#include "Managers/AudioManager.h"
#include "Managers/DropManager.h"
#include "Managers/EmpireManager.h"
#include "Managers/HomeManager.h"
#include "Managers/LayerHomeManager.h"
#include "Managers/OrderManager.h"
#include "Managers/PartnerManager.h"
#include "Tools/Number.h"
#include "Tools/Utils.h"
#include "UI/ClaimButton.h"
#include "UI/UIHomeManager.h"

namespace {

constexpr int kHotSaleDuty = 25;
constexpr int kEmpireAdCall = 21;
// The HUD's drop bar of the hot sale.
constexpr int kDropBar = 0;
constexpr int kHotSaleBar = 0;

}  // namespace

void CustomerLayer::Awake() {
    BuildingLayer::Awake();
    engine::Ref<CustomerLayer> self(this);
    if (btnDiamond) btnDiamond->onClick.AddListener([self] {
        if (self) self->DoAccept(0);
    });
    if (btn) btn->onClick.AddListener([self] {
        if (self) self->DoAccept(1);
    });
}

int CustomerLayer::AdStateNow() {
    const HomeManager* home = HomeManager::Instance();
    if (!home) return kWatchAd;
    if (home->isNoAd) return kFree;
    return home->adCard > 0 ? kAdCard : kWatchAd;
}

bool CustomerLayer::CanCall() {
    const OrderManager* orders = OrderManager::Instance();
    return orders && orders->customState == OrderManager::kCounting;
}

void CustomerLayer::OnOpen() {
    BuildingLayer::OnOpen();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayLayer2();
    RefreshBtn();
    InvokeRepeating("UpdateTime", &CustomerLayer::UpdateTime, 0.f, 1.f);
}

void CustomerLayer::OnClose() {
    CancelInvoke("UpdateTime");
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayLayer2();
    BuildingLayer::OnClose();
}

void CustomerLayer::Lock(engine::Button* button, engine::GrayEffect* gray, bool locked) {
    if (button) button->set_interactable(!locked);
    if (gray) gray->set_factor(locked ? 1.f : 0.f);
}

void CustomerLayer::RefreshBtn() {
    const OrderManager* orders = OrderManager::Instance();
    const bool cooling = orders && orders->customCd > 0;
    const bool callable = CanCall();
    Lock(btnDiamond.get(), diamondGray.get(), !callable);
    Lock(btn.get(), btnGray.get(), cooling || !callable);
    if (txtCd) txtCd->gameObject()->SetActive(cooling);
    if (btnContent) btnContent->SetActive(!cooling);

    adState = AdStateNow();
    const HomeManager* home = HomeManager::Instance();
    if (adCardNode) adCardNode->SetActive(adState == kAdCard);
    if (txtAdCard && home && adState == kAdCard) txtAdCard->set_text(Number::Numdispose(engine::BigDecimal(home->adCard)));
    if (iconAd) iconAd->set_sprite(adSprites[static_cast<std::size_t>(adState)]);
}

void CustomerLayer::UpdateTime() {
    const OrderManager* orders = OrderManager::Instance();
    if (!orders) return;
    const float left = std::max(orders->GetCustomTimeMax() - orders->customTime, 0.f);
    if (txtTime) txtTime->set_text(std::to_string(static_cast<int>(left)) + "s");
    // A boat that came or sailed meanwhile turns the calls off or on again.
    const bool shownCooling = txtCd && txtCd->gameObject()->activeSelf();
    const bool shownCallable = !btnDiamond || btnDiamond->interactable();
    if (shownCooling != (orders->customCd > 0) || shownCallable != CanCall()) RefreshBtn();
    if (txtCd && orders->customCd > 0) txtCd->set_text(Utils::GetTimeStr(orders->customCd, 2, 0));
}

void CustomerLayer::DoAccept(int idx) {
    if (!IsOpen() || !CanCall()) return;
    selectId = idx;
    HomeManager* home = HomeManager::Instance();
    if (!home) return;
    if (idx == 0) {
        if (home->diamond < kCallDiamonds) {
            if (LayerHomeManager* router = LayerHomeManager::Instance()) router->OpenDiamondFrame();
            return;
        }
        home->UpdateDiamond(-kCallDiamonds, 0);
        if (DropManager* drops = DropManager::Instance()) {
            PartnerManager* partners = PartnerManager::Instance();
            const float share = partners ? static_cast<float>(partners->GetRate(kHotSaleDuty)) : 0.f;
            drops->speakerDuration += share + kHotSaleSeconds;
        }
        if (UIHomeManager* hud = UIHomeManager::Instance()) hud->AddBar(kDropBar, kHotSaleBar);
        ComeCustomer();
    } else {
        const OrderManager* orders = OrderManager::Instance();
        if (orders && orders->customCd > 0) return;
        adState = AdStateNow();
        if (adState == kFree) {
            ComeCustomer();
        } else if (adState == kAdCard) {
            home->adCard -= 1;
            ComeCustomer();
        } else if (ClaimButton::showRewarded) {
            engine::Ref<CustomerLayer> self(this);
            ClaimButton::showRewarded([self] {
                if (self) self->ComeCustomer();
            });
        }
        RefreshBtn();
    }
    UpdateTime();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayClick();
}

void CustomerLayer::ComeCustomer() {
    OrderManager* orders = OrderManager::Instance();
    // An ad that pays after the boat came on its own brings nobody and marks nothing.
    if (!orders || !CanCall()) return;
    orders->ComeCustomer(false);
    orders->isAdAchive[0] = true;
    if (selectId != 0)
        if (EmpireManager* empire = EmpireManager::Instance()) empire->CheckTask(kEmpireAdCall, 1);
    Close();
}

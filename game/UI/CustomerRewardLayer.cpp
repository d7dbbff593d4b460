#include "UI/CustomerRewardLayer.h"

#include <cmath>

#include "Home/Cashier.h"
#include "Home/Customer.h"
#include "Home/CustomerBoat.h"
#include "Managers/EmpireManager.h"
#include "Managers/HomeManager.h"
#include "Managers/GuideManager.h"
#include "Managers/LayerHomeManager.h"
#include "Managers/OrderManager.h"
#include "Managers/PartnerManager.h"
#include "Tools/Number.h"
#include "engine/core/GameObject.h"
#include "engine/tween/DOTween.h"

using engine::BigDecimal;

namespace {

constexpr int kCopperDuty = 17;
constexpr double kVipCopper = 0.5;
constexpr int kEventLevel = 3;
constexpr int kEmpireRewarded = 21;

const Customer* BoatCustomer() {
    const OrderManager* orders = OrderManager::Instance();
    return orders && orders->customerBoat ? orders->customerBoat->customer.get() : nullptr;
}

}  // namespace

double CustomerRewardLayer::CopperBase(GainsType type, int g) {
    const double n = g;
    switch (type) {
    case GainsType::Gain4:
        if (g <= 20) return 5 * n;
        if (g <= 100) return 2.5 * n;
        if (g <= 200) return 1.5 * n;
        if (g <= 300) return n;
        return 550;
    case GainsType::Gain5:
        if (g <= 20) return 7.5 * n;
        if (g <= 100) return 3.75 * n;
        if (g <= 200) return 2.25 * n;
        if (g <= 300) return 1.5 * n;
        return 825;
    default:
        if (g <= 10) return 10 * n;
        if (g <= 50) return 5 * n;
        if (g <= 100) return 3 * n;
        if (g <= 150) return 2 * n;
        return 550;
    }
}

int CustomerRewardLayer::EventExpOf(GainsType type, int goodsMax) {
    const float per = type == GainsType::Gain3 ? 10.f : 20.f;
    return static_cast<int>(std::ceil(static_cast<float>(goodsMax) / per));
}

void CustomerRewardLayer::Awake() {
    LayerBase::Awake();
    engine::Ref<CustomerRewardLayer> self(this);
    if (btnClaim) btnClaim->onClick.AddListener([self] {
        if (self) self->Doselect(0);
    });
    if (btnAd) btnAd->onClaim = [self](int multiplier) {
        if (self) self->AdRewardCallfunc(multiplier);
    };
}

bool CustomerRewardLayer::EventRuns() const {
    const HomeManager* home = HomeManager::Instance();
    const OrderManager* orders = OrderManager::Instance();
    return home && orders && home->level >= kEventLevel && orders->eventState == 1;
}

void CustomerRewardLayer::InitContent() {
    const Customer* customer = BoatCustomer();
    if (!customer) return;
    PartnerManager* partners = PartnerManager::Instance();
    const HomeManager* home = HomeManager::Instance();
    const BigDecimal rate = partners ? partners->GetRate(kCopperDuty) : BigDecimal(0);
    const BigDecimal vip(home && home->isVip ? kVipCopper : 0.0);
    copper = BigDecimal(CopperBase(customer->gainType, customer->goodsMax)) * (rate + vip);
    pence = customer->GetProfit();
    eventExp = EventExpOf(customer->gainType, customer->goodsMax);
    const bool exp = EventRuns();
    for (std::size_t i = 0; i < 2; ++i) {
        const int m = i == 0 ? 1 : kAdFactor;
        if (txtCoppers[i]) txtCoppers[i]->set_text(Number::Numdispose(copper * BigDecimal(m)));
        if (txtPences[i]) txtPences[i]->set_text(Number::Numdispose(pence * BigDecimal(m)));
        if (txtExps[i]) {
            txtExps[i]->set_text(std::to_string(eventExp * m));
            txtExps[i]->gameObject()->SetActive(exp);
        }
    }
}

void CustomerRewardLayer::OnOpen() {
    InitContent();
    if (btnAd) btnAd->Refresh();
    // With the perk and an ad card the ad claim pays twice the ad card's usual three times.
    if (btnAd && btnAd->adState == ClaimButton::kPerkAndCard) {
        if (txtCoppers[1]) txtCoppers[1]->set_text(Number::Numdispose(copper * BigDecimal(2 * kAdFactor)));
        if (txtPences[1]) txtPences[1]->set_text(Number::Numdispose(pence * BigDecimal(2 * kAdFactor)));
        if (txtExps[1]) txtExps[1]->set_text(std::to_string(eventExp * 2 * kAdFactor));
    }
}

void CustomerRewardLayer::Doselect(int idx) {
    if (!IsOpen() || closing()) return;
    selectId = idx;
    if (idx == 0) AdRewardCallfunc(0);
    else if (btnAd) btnAd->Claim();
}

void CustomerRewardLayer::AdRewardCallfunc(int multiplier) {
    if (!IsOpen() || closing()) return;
    // multiplier 0 is the plain claim; the ad claim's is 2 in the doubled state, else 1.
    const int m = multiplier == 0 ? 1 : kAdFactor * multiplier;
    rewardList.clear();
    rewardList.push_back(PropMeta{PropType::Copper, 0, 0, copper * BigDecimal(m)});
    rewardList.push_back(PropMeta{PropType::Pence, 0, 0, pence * BigDecimal(m)});
    if (EventRuns()) rewardList.push_back(PropMeta{PropType::EventExp, 0, 0, BigDecimal(eventExp * m)});
    if (LayerHomeManager* router = LayerHomeManager::Instance()) router->OpenRewardLayer(rewardList);
    if (HomeManager* home = HomeManager::Instance(); home && GuideManager::IsGuide()) {
        home->AddCallBack([] {
            if (GuideManager* guide = GuideManager::Instance()) guide->DoGuide();
        });
    }
    if (multiplier != 0)
        if (EmpireManager* empire = EmpireManager::Instance()) empire->CheckTask(kEmpireRewarded, 1);
    Close();
}

void CustomerRewardLayer::AfterClose() {
    rewardList.clear();
    LayerBase::AfterClose();
    engine::DOTween::DelayedCall(kNextDelay, [] {
        if (Cashier* cashier = engine::FindObjectOfType<Cashier>(true)) cashier->DoNextCusomer();
    });
}

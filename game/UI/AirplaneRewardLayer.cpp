/*
 * Works out how many leaf bags a served trader pays, and queues a feature announcement after
 * payment while the tech button is still unavailable. The trader comes from the airport and the
 * percent rate from the partner manager. A missing manager adds no bonus, which leaves the goods
 * count itself as the base amount.
 */
#include "UI/AirplaneRewardLayer.h"

#include <cmath>

#include "Home/Airport.h"
#include "Home/Customer.h"
#include "Managers/EngineManager.h"
#include "Managers/HomeManager.h"
#include "Managers/LayerHomeManager.h"
#include "Managers/OrderManager.h"
#include "Managers/PartnerManager.h"
#include "UI/UIHomeManager.h"
#include "engine/core/GameObject.h"

using engine::BigDecimal;

namespace {

constexpr int kLeafDuty = 24;
constexpr float kVipLeaf = 0.5f;

}  // namespace

// The bonuses are summed before multiplying, so they do not compound: a rate of 20 with VIP and no
// ticket bonus gives 0.2 + 1 + 0.5 = 1.7, and 10 goods pay 17 bags.
int AirplaneRewardLayer::BagsOf(float leafRate, int goodsMax) {
    const HomeManager* home = HomeManager::Instance();
    const EngineManager* engines = EngineManager::Instance();
    const float factor = leafRate / 100 + 1 + (engines ? engines->tradeTicketBonus : 0.f) +
                         (home && home->isVip ? kVipLeaf : 0.f);
    const float bags = factor * static_cast<float>(goodsMax);
    // Halves go to the even neighbour.
    return static_cast<int>(std::nearbyint(static_cast<double>(bags)));
}

const Customer* AirplaneRewardLayer::Visitor() const {
    const OrderManager* orders = OrderManager::Instance();
    return orders && orders->airport ? orders->airport->customer.get() : nullptr;
}

BigDecimal AirplaneRewardLayer::AmountOf(const Customer& trader) const {
    PartnerManager* partners = PartnerManager::Instance();
    const float rate = partners ? static_cast<float>(partners->GetRate(kLeafDuty)) : 0.f;
    return BigDecimal(BagsOf(rate, trader.goodsMax));
}

void AirplaneRewardLayer::AfterSettle() {
    UIHomeManager* hud = UIHomeManager::Instance();
    HomeManager* home = HomeManager::Instance();
    if (!hud || !home || !hud->btnTech || hud->GetBtnAvailable(hud->btnTech.get())) return;
    // The announcement runs later from the home queue, so the router is looked up inside the
    // callback and may be gone by then.
    home->AddCallBack([] {
        if (LayerHomeManager* router = LayerHomeManager::Instance()) router->OpenNewFeatureLayer(FeatureIds::Tech);
    });
}

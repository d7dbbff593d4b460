#include "UI/TradeLayer.h"

#include "Managers/EmpireManager.h"
#include "Managers/OrderManager.h"

namespace {

constexpr int kEmpireAdCall = 21;

}  // namespace

bool TradeLayer::CanCall() const {
    const OrderManager* orders = OrderManager::Instance();
    return orders && orders->tradeState == OrderManager::kCounting && orders->tradeTime < orders->GetTradeTimeMax();
}

float TradeLayer::TimeLeft() const {
    const OrderManager* orders = OrderManager::Instance();
    return orders ? orders->GetTradeTimeMax() - orders->tradeTime : 0.f;
}

float TradeLayer::Cooldown() const {
    const OrderManager* orders = OrderManager::Instance();
    return orders ? orders->tradeCd : 0.f;
}

void TradeLayer::Call() {
    OrderManager* orders = OrderManager::Instance();
    if (!orders) return;
    // The plane lands on the next tick.
    orders->tradeTime = orders->GetTradeTimeMax();
    // Only the ad call marks the trader, whose leaving then starts the cool-down.
    if (selectId == 0) return;
    orders->isAdAchive[1] = true;
    if (EmpireManager* empire = EmpireManager::Instance()) empire->CheckTask(kEmpireAdCall, 1);
}

/*
 * Supplies the visitor call screen with the boat customer's figures, all read live from
 * OrderManager. Without that manager no call is possible and both times read 0.
 */
#include "UI/CustomerLayer.h"

#include "Managers/EmpireManager.h"
#include "Managers/OrderManager.h"

namespace {

constexpr int kEmpireAdCall = 21;

}  // namespace

bool CustomerLayer::CanCall() const {
    const OrderManager* orders = OrderManager::Instance();
    return orders && orders->customState == OrderManager::kCounting;
}

float CustomerLayer::TimeLeft() const {
    const OrderManager* orders = OrderManager::Instance();
    // Time left is the full wait less the time already counted.
    return orders ? orders->GetCustomTimeMax() - orders->customTime : 0.f;
}

float CustomerLayer::Cooldown() const {
    const OrderManager* orders = OrderManager::Instance();
    return orders ? orders->customCd : 0.f;
}

void CustomerLayer::Call() {
    OrderManager* orders = OrderManager::Instance();
    if (!orders) return;
    orders->ComeCustomer(false);
    // Either call marks it, so its leaving starts the cool-down.
    orders->isAdAchive[0] = true;
    // A selectId of 0 brings the customer without counting towards the empire task.
    if (selectId != 0)
        if (EmpireManager* empire = EmpireManager::Instance()) empire->CheckTask(kEmpireAdCall, 1);
    Close();
}

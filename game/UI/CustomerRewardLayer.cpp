/*
 * Works out the copper for the customer now held by the boat. Visitor finds that customer, and
 * AmountOf multiplies the CopperBase of its order by the sum of the partner, VIP and event rates.
 */
#include "UI/CustomerRewardLayer.h"

#include "Home/Customer.h"
#include "Home/CustomerBoat.h"
#include "Managers/EngineManager.h"
#include "Managers/HomeManager.h"
#include "Managers/OrderManager.h"
#include "Managers/PartnerManager.h"

using engine::BigDecimal;

namespace {

constexpr int kCopperDuty = 17;
constexpr double kVipCopper = 0.5;

}  // namespace

// The band's factor applies to the whole count, not just to the part above the edge, so the base
// drops at an edge: for Gain4, 20 items give 100 and 21 give 52.5. Above the last band the base is
// flat.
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

const Customer* CustomerRewardLayer::Visitor() const {
    const OrderManager* orders = OrderManager::Instance();
    // Null while there is no boat or the boat has no customer.
    return orders && orders->customerBoat ? orders->customerBoat->customer.get() : nullptr;
}

BigDecimal CustomerRewardLayer::AmountOf(const Customer& customer) const {
    PartnerManager* partners = PartnerManager::Instance();
    const HomeManager* home = HomeManager::Instance();
    const EngineManager* engines = EngineManager::Instance();
    const BigDecimal rate = partners ? partners->GetRate(kCopperDuty) : BigDecimal(0);
    const BigDecimal vip(home && home->isVip ? kVipCopper : 0.0);
    const BigDecimal bonus(static_cast<double>(engines ? engines->customCopperBonus : 0.f));
    // The rates add up before they multiply: a partner rate of 1 with VIP and no bonus turns a
    // base of 100 into 150. A missing manager adds 0.
    return BigDecimal(CopperBase(customer.gainType, customer.goodsMax)) * (rate + vip + bonus);
}

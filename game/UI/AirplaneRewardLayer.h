// The popup that pays a served trader, in leaf bags, pence and event exp. The first trader paid
// announces the tech feature once the reward popup has closed.
#pragma once

#include "UI/VisitorPayLayer.h"

class AirplaneRewardLayer : public VisitorPayLayer {
public:
    // The leaf bags a trader pays for goodsMax items at the leaf percent rate of its partner,
    // rounded half to even.
    static int BagsOf(float leafRate, int goodsMax);

protected:
    const Customer* Visitor() const override;
    engine::BigDecimal AmountOf(const Customer& visitor) const override;
    PropType Currency() const override { return PropType::Leaf; }
    void AfterSettle() override;
};

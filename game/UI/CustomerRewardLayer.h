// The popup that pays a served boat customer, in copper, pence and event exp.
#pragma once

#include "UI/VisitorPayLayer.h"

class CustomerRewardLayer : public VisitorPayLayer {
public:
    // The copper a customer pays before its rates, by product and items bought.
    static double CopperBase(GainsType type, int goodsMax);

protected:
    const Customer* Visitor() const override;
    engine::BigDecimal AmountOf(const Customer& visitor) const override;
    PropType Currency() const override { return PropType::Copper; }
};

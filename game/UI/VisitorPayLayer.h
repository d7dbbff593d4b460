// The popup that pays a visitor served at the cashier: a plain claim and a claim three times as
// large by ad (six times with the no-ads perk and an ad card spent, which the ad card then shows),
// in the visitor's own currency (copper for a boat customer, leaf bags for a trader), pence and,
// from star level 3 while the order event runs, event exp. Claiming hands the rewards to the
// reward popup; closing lets the cashier settle the visitor and serve the next one.
#pragma once

#include <array>
#include <vector>

#include "Home/GainsType.h"
#include "Managers/PropMeta.h"
#include "UI/ClaimButton.h"
#include "UI/LayerBase.h"
#include "engine/math/BigDecimal.h"

class Customer;

class VisitorPayLayer : public LayerBase {
public:
    static constexpr int kAdFactor = 3;
    static constexpr float kNextDelay = 0.2f;

    std::array<engine::Ref<engine::Text>, 2> txtAmounts;  // the visitor's currency, cards 0 and 1
    std::array<engine::Ref<engine::Text>, 2> txtPences;
    std::array<engine::Ref<engine::Text>, 2> txtExps;
    engine::Ref<engine::Button> btnClaim;
    engine::Ref<ClaimButton> btnAd;
    engine::BigDecimal amount;  // of the plain claim, in the visitor's currency
    engine::BigDecimal pence;
    int eventExp = 0;
    int selectId = 0;
    std::vector<PropMeta> rewardList;

    static int EventExpOf(GainsType type, int goodsMax);

    void Awake() override;
    void Doselect(int idx);
    void AdRewardCallfunc(int multiplier);

protected:
    void OnOpen() override;
    void AfterClose() override;

    // The visitor it pays, what of its currency a plain claim pays, and that currency.
    virtual const Customer* Visitor() const = 0;
    virtual engine::BigDecimal AmountOf(const Customer& visitor) const = 0;
    virtual PropType Currency() const = 0;
    // After the visitor has been settled.
    virtual void AfterSettle() {}

private:
    void InitContent();
    void ShowCard(std::size_t card, int multiplier);
    static bool EventRuns();
};

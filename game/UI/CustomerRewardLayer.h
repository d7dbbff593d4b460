// The popup that pays a served boat customer: a plain claim and a claim three times as large by
// ad, in copper, pence and, while the order event runs, event exp. Closing it lets the cashier
// settle the customer and serve the next visitor.
#pragma once

#include <array>
#include <vector>

#include "Home/GainsType.h"
#include "Managers/PropMeta.h"
#include "UI/ClaimButton.h"
#include "UI/LayerBase.h"
#include "engine/math/BigDecimal.h"

class CustomerRewardLayer : public LayerBase {
public:
    static constexpr int kAdFactor = 3;
    static constexpr float kNextDelay = 0.2f;

    std::array<engine::Ref<engine::Text>, 2> txtCoppers;
    std::array<engine::Ref<engine::Text>, 2> txtPences;
    std::array<engine::Ref<engine::Text>, 2> txtExps;
    engine::Ref<engine::Button> btnClaim;
    engine::Ref<ClaimButton> btnAd;
    engine::BigDecimal copper;
    engine::BigDecimal pence;
    int eventExp = 0;
    int selectId = 0;
    std::vector<PropMeta> rewardList;

    // The copper a customer pays before its rates, by product and items bought.
    static double CopperBase(GainsType type, int goodsMax);
    static int EventExpOf(GainsType type, int goodsMax);

    void Awake() override;
    void Doselect(int idx);
    void AdRewardCallfunc(int multiplier);

protected:
    void OnOpen() override;
    void AfterClose() override;

private:
    void InitContent();
    bool EventRuns() const;
};

/*
 * Turns a served visitor into a reward list, once plain or multiplied by an ad. OnOpen reads the
 * base amounts from the visitor and shows both cards; the two claims meet in AdRewardCallfunc,
 * which scales those same bases, hands the list on and closes. After closing, a short delay passes
 * before the cashier moves on and the subclass gets AfterSettle. Subclasses choose the visitor,
 * its currency and the amount.
 */
#include "UI/VisitorPayLayer.h"

#include <cmath>

#include "Home/Cashier.h"
#include "Home/Customer.h"
#include "Managers/EmpireManager.h"
#include "Managers/HomeManager.h"
#include "Managers/LayerHomeManager.h"
#include "Managers/OrderManager.h"
#include "Tools/Number.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneObjects.h"
#include "engine/core/Transform.h"
#include "engine/tween/DOTween.h"

using engine::BigDecimal;

namespace {

constexpr int kEventLevel = 3;
constexpr int kEmpireRewarded = 21;

}  // namespace

// Any remainder earns a whole point: 25 goods give ceil(2.5) = 3 for Gain3 and ceil(1.25) = 2 for
// the other types.
int VisitorPayLayer::EventExpOf(GainsType type, int goodsMax) {
    const float per = type == GainsType::Gain3 ? 10.f : 20.f;
    return static_cast<int>(std::ceil(static_cast<float>(goodsMax) / per));
}

void VisitorPayLayer::Awake() {
    LayerBase::Awake();
    engine::Ref<VisitorPayLayer> self(this);
    if (btnClaim) btnClaim->onClick.AddListener([self] {
        if (self) self->Doselect(0);
    });
    // The ad button reports back with its own multiplier, which must not be 0, since 0 marks the
    // plain claim.
    if (btnAd) btnAd->onClaim = [self](int multiplier) {
        if (self) self->AdRewardCallfunc(multiplier);
    };
}

bool VisitorPayLayer::EventRuns() {
    const HomeManager* home = HomeManager::Instance();
    const OrderManager* orders = OrderManager::Instance();
    return home && orders && home->level >= kEventLevel && orders->eventState == 1;
}

// Scales the stored base values for display without changing them, so both cards can be drawn from
// the same numbers.
void VisitorPayLayer::ShowCard(std::size_t card, int multiplier) {
    const BigDecimal m(multiplier);
    if (txtAmounts[card]) txtAmounts[card]->set_text(Number::Numdispose(amount * m));
    if (txtPences[card]) txtPences[card]->set_text(Number::Numdispose(pence * m));
    if (txtExps[card]) {
        txtExps[card]->set_text(std::to_string(eventExp * multiplier));
        // The whole row, its icon with it.
        engine::Transform* row = txtExps[card]->transform()->parent();
        (row ? row->gameObject() : txtExps[card]->gameObject())->SetActive(EventRuns());
    }
}

void VisitorPayLayer::InitContent() {
    const Customer* visitor = Visitor();
    // With no visitor the amounts keep their earlier values.
    if (!visitor) return;
    amount = AmountOf(*visitor);
    pence = visitor->GetProfit();
    eventExp = EventExpOf(visitor->gainType, visitor->goodsMax);
}

void VisitorPayLayer::OnOpen() {
    InitContent();
    // Must come before adState is read below, so that the second card promises what the button's
    // current state pays.
    if (btnAd) btnAd->Refresh();
    ShowCard(0, 1);
    // With the perk and an ad card the ad claim pays twice the ad card's usual three times.
    const bool doubled = btnAd && btnAd->adState == ClaimButton::kPerkAndCard;
    ShowCard(1, doubled ? 2 * kAdFactor : kAdFactor);
}

void VisitorPayLayer::Doselect(int idx) {
    if (!IsOpen() || closing()) return;
    selectId = idx;
    if (idx == 0) AdRewardCallfunc(0);
    else if (btnAd) btnAd->Claim();
}

void VisitorPayLayer::AdRewardCallfunc(int multiplier) {
    // Claiming closes the popup, so this also turns away a second claim, or an ad that reports
    // after the popup has closed.
    if (!IsOpen() || closing()) return;
    // multiplier 0 is the plain claim; the ad claim's is 2 in the doubled state, else 1.
    const int m = multiplier == 0 ? 1 : kAdFactor * multiplier;
    // With an amount of 50, the plain claim pays 50, an ad claim 150 and a doubled one 50 * 3 * 2
    // = 300.
    rewardList.clear();
    rewardList.push_back(PropMeta{Currency(), 0, 0, amount * BigDecimal(m)});
    rewardList.push_back(PropMeta{PropType::Pence, 0, 0, pence * BigDecimal(m)});
    // Asked again at claim time, so the event may have started or ended since the card was drawn.
    if (EventRuns()) rewardList.push_back(PropMeta{PropType::EventExp, 0, 0, BigDecimal(eventExp * m)});
    if (LayerHomeManager* router = LayerHomeManager::Instance()) router->OpenRewardLayer(rewardList);
    AfterClaim();
    // The plain claim does not count towards this task.
    if (multiplier != 0)
        if (EmpireManager* empire = EmpireManager::Instance()) empire->CheckTask(kEmpireRewarded, 1);
    Close();
}

void VisitorPayLayer::AfterClose() {
    rewardList.clear();
    LayerBase::AfterClose();
    const engine::Ref<VisitorPayLayer> self(this);
    // The cashier is looked up when the delay ends and is advanced even if this popup is gone by
    // then; AfterSettle does need the popup, and runs second.
    engine::DOTween::DelayedCall(kNextDelay, [self] {
        if (Cashier* cashier = engine::FindObjectOfType<Cashier>(true)) cashier->DoNextCusomer();
        if (self) self->AfterSettle();
    });
}

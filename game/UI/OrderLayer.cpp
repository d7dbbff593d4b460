/*
 * Sells the hot sale and the helper's hire, and shows the time left of each. RefreshBtn sets the
 * whole screen from the managers' state: a running sale or a hired worker swaps the price for a
 * timer and greys the button. Update then only rewrites the timers and calls RefreshBtn when the
 * sale ends. DoHot and DoWorker check the state again before they act, and every way of paying for
 * the worker ends in SummonWorker.
 */
#include "UI/OrderLayer.h"

#include "Managers/DropManager.h"
#include "Managers/EmpireManager.h"
#include "Managers/HomeManager.h"
#include "Managers/OrderManager.h"
#include "Tools/Number.h"
#include "Tools/Utils.h"
#include "UI/ClaimButton.h"
#include "UI/VisitorCallLayer.h"
#include "engine/core/GameObject.h"
#include "engine/i18n/Localization.h"

namespace {

constexpr int kEmpireAdHire = 21;

// Without a drop manager no hot sale counts as running.
float SpeakerLeft() {
    const DropManager* drops = DropManager::Instance();
    return drops ? drops->speakerDuration : 0.f;
}

}  // namespace

std::string OrderLayer::MinutesText(int seconds) {
    std::string text = std::to_string(seconds / 60) + "m";
    if (seconds % 60 > 0) text += std::to_string(seconds % 60) + "s";
    return text;
}

void OrderLayer::Awake() {
    BuildingLayer::Awake();
    engine::Ref<OrderLayer> self(this);
    if (btnWorker) btnWorker->onClick.AddListener([self] {
        if (self) self->DoWorker();
    });
    if (btnHot) btnHot->onClick.AddListener([self] {
        if (self) self->DoHot();
    });
}

void OrderLayer::OnOpen() {
    BuildingLayer::OnOpen();
    RefreshBtn();
    if (cardPartner) cardPartner->Init(kHotSaleDuty);
}

void OrderLayer::RefreshBtn() {
    const bool hot = SpeakerLeft() > 0;
    if (txtSpeakerTime) txtSpeakerTime->gameObject()->SetActive(hot);
    if (costNode) costNode->SetActive(!hot);
    if (btnHot) btnHot->set_interactable(!hot);
    if (hotGray) hotGray->set_factor(hot ? 1.f : 0.f);

    const OrderManager* orders = OrderManager::Instance();
    // -1 means not hired. Both 0, at work, and 1, completed, count as hired, so the button stays
    // off after the time has run out.
    const bool hired = orders && orders->workerState != -1;
    if (workerCostNode) workerCostNode->SetActive(!hired);
    if (txtWorkerTime) txtWorkerTime->gameObject()->SetActive(hired);
    if (btnWorker) btnWorker->set_interactable(!hired);
    if (workerGray) workerGray->set_factor(hired ? 1.f : 0.f);

    if (txtSpeakerMax) txtSpeakerMax->set_text(MinutesText(static_cast<int>(VisitorCallLayer::HotSaleSeconds())));

    adState = VisitorCallLayer::AdStateNow();
    const HomeManager* home = HomeManager::Instance();
    if (adCardNode) adCardNode->SetActive(adState == VisitorCallLayer::kAdCard);
    if (txtAdCard && home && adState == VisitorCallLayer::kAdCard)
        txtAdCard->set_text(Number::Numdispose(engine::BigDecimal(home->adCard)));
    // adState is also the index into the three sprites, so it has to stay within 0 to 2.
    if (iconAd) iconAd->set_sprite(adSprites[static_cast<std::size_t>(adState)]);
}

void OrderLayer::Update() {
    if (!IsOpen()) return;
    const float speaker = SpeakerLeft();
    // The timer label's active state remembers that a sale was shown. RefreshBtn hides the label,
    // so the end of a sale is handled once and not on every frame.
    if (speaker > 0) {
        if (txtSpeakerTime) txtSpeakerTime->set_text(Utils::GetTimeStr(speaker, 2, 0));
    } else if (txtSpeakerTime && txtSpeakerTime->gameObject()->activeSelf()) {
        RefreshBtn();  // the hot sale has ended
    }
    const OrderManager* orders = OrderManager::Instance();
    if (!orders || !txtWorkerTime) return;
    if (orders->workerState == 0) txtWorkerTime->set_text(Utils::GetTimeStr(orders->workerTime, 2, 0));
    else if (orders->workerState == 1) txtWorkerTime->set_text(engine::Localization::Instance().Get("Completed"));
}

void OrderLayer::DoHot() {
    if (!IsOpen() || closing() || SpeakerLeft() > 0) return;
    // A purchase that fails leaves the screen as it was.
    if (!VisitorCallLayer::BuyHotSale()) return;
    RefreshBtn();
}

void OrderLayer::DoWorker() {
    const OrderManager* orders = OrderManager::Instance();
    if (!IsOpen() || closing() || !orders || orders->workerState != -1) return;
    HomeManager* home = HomeManager::Instance();
    // Read again at the press, since the way to pay may have changed since the last refresh.
    adState = VisitorCallLayer::AdStateNow();
    if (adState == VisitorCallLayer::kFree) {
        SummonWorker();
    } else if (adState == VisitorCallLayer::kAdCard && home) {
        // The card is taken only after workerState was found to be -1 above, so a worker already
        // hired costs nothing.
        home->adCard -= 1;
        SummonWorker();
    } else if (ClaimButton::showRewarded) {
        engine::Ref<OrderLayer> self(this);
        // The reward may come after this method has returned. The refresh below can then still
        // show the worker as not hired, and SummonWorker refreshes again itself.
        ClaimButton::showRewarded([self] {
            if (self) self->SummonWorker();
        });
    }
    RefreshBtn();
}

void OrderLayer::SummonWorker() {
    OrderManager* orders = OrderManager::Instance();
    // An ad that pays twice hires once.
    if (!orders || orders->workerState != -1) return;
    // State and time are set before the manager's own SummonWorker is called. The state also
    // blocks any further hire, as nothing here sets it back to -1.
    orders->workerState = 0;
    orders->workerTime = kWorkerSeconds;
    orders->SummonWorker();
    // Counted for every hire, whether free, by card or by ad.
    if (EmpireManager* empire = EmpireManager::Instance()) empire->CheckTask(kEmpireAdHire, 1);
    // An ad's reward can arrive after the screen has closed; the hire stands, and only the refresh
    // is left out.
    if (IsOpen()) RefreshBtn();
}

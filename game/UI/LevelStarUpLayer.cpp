/*
 * Grants the rewards of a star level through one list. Opening fixes the pence amount and shows it
 * on the cards; a free or ad claim fills rewardList and closes the popup, and AfterClose passes
 * the list on. An empty list at that point means the popup was left without a claim. The follow-up
 * of the level is queued on HomeManager, so its screens open one after another as the queue is
 * run.
 */
#include "UI/LevelStarUpLayer.h"

#include "Data/CfgStar.h"
#include "Home/GemMerchant.h"
#include "Managers/AudioManager.h"
#include "Managers/BuildManager.h"
#include "Managers/EmpireManager.h"
#include "Managers/HomeManager.h"
#include "Managers/LayerHomeManager.h"
#include "Tools/Number.h"
#include "engine/core/GameObject.h"
#include "engine/tween/DOTween.h"

using engine::BigDecimal;

namespace {

// Adds a step that opens one screen. The router is looked up when the step runs, not when it is
// queued; without a HomeManager nothing is queued.
void Queue(std::function<void(LayerHomeManager&)> open) {
    HomeManager* home = HomeManager::Instance();
    if (!home) return;
    home->AddCallBack([open] {
        if (LayerHomeManager* router = LayerHomeManager::Instance()) open(*router);
    });
}

void QueueNoAdOffer() {
    // The perk is tested when the offer is queued, so an owner gets no step at all rather than an
    // empty one.
    if (!LevelRewardLayer::NoAd()) Queue([](LayerHomeManager& router) { router.OpenNoAdLayer(); });
}

void QueueFeature(FeatureIds id) {
    Queue([id](LayerHomeManager& router) { router.OpenNewFeatureLayer(id); });
}

void QueuePack(int index) {
    Queue([index](LayerHomeManager& router) { router.OpenPackFrame(index); });
}

void ShowGemMerchant() {
    const BuildManager* build = BuildManager::Instance();
    GemMerchant* merchant = build ? build->gemMerchant.get() : nullptr;
    if (!merchant) return;
    merchant->gameObject()->SetActive(true);
    merchant->Init();
}

}  // namespace

// Levels that are not listed have no follow-up. Level 3 does both kinds of work: its announcement
// waits in the queue, while the gem merchant appears at once.
void LevelStarUpLayer::ApplyFollowUp(int level) {
    // The challenge boat (9) and the challenge and weapon red marks (11, 13, 15, 16, 17) belong
    // to the battle and weapon screens, which are not on the island yet.
    switch (level) {
    case 2:
    case 6:
    case 12:
    case 16: QueueNoAdOffer(); break;
    case 3:
        QueueFeature(FeatureIds::OrderEvent);
        ShowGemMerchant();
        break;
    case 4: QueuePack(1); break;
    case 5: QueueFeature(FeatureIds::Empire); break;
    case 7: QueuePack(2); break;
    case 8: Queue([](LayerHomeManager& router) { router.OpenVipLayer(); }); break;
    case 10: QueueFeature(FeatureIds::Fund); break;
    case 15: QueuePack(0); break;
    default: break;
    }
}

int LevelStarUpLayer::StarGems() const {
    const HomeManager* home = HomeManager::Instance();
    // Rows are counted from zero and levels from one, so level 5 reads row 4. A level without a
    // row gives no diamonds.
    const StarData* row = CfgStar::Instance().GetData((home ? home->level : 1) - 1);
    return row ? row->gem : 0;
}

void LevelStarUpLayer::OnOpen() {
    const HomeManager* home = HomeManager::Instance();
    rewardList.clear();
    isClickable = false;
    if (title) title->transform()->set_localScale(engine::Vector3::one());
    ShowBadge(chapterNode.get(), home ? home->level : 1);
    const BuildManager* build = BuildManager::Instance();
    // Fixed here for the whole visit, so the claim pays what the cards show even if the island's
    // profit changes meanwhile. With a progress profit of 200 the free card gives 100 and the ad
    // card 500, or 1000 at multiplier 2.
    profit = (build ? build->GetProgressProfit() : BigDecimal()) * BigDecimal(0.5);
    if (txtPence) txtPence->set_text(Number::Numdispose(profit));
    if (txtDiamond) txtDiamond->set_text(Number::Numdispose(BigDecimal(StarGems())));
    if (txtPence2) txtPence2->set_text(Number::Numdispose(profit * BigDecimal(kAdPenceFactor)));

    PlayCardsIn();

    RefreshBtn();
    RefreshVip();
    if (LayerHomeManager* router = LayerHomeManager::Instance()) {
        // An empire screen still open is closed so that it does not stay up together with this
        // popup.
        if (router->empireLayer && router->empireLayer->IsOpen()) router->empireLayer->Close();
    }
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(openSound);
}

void LevelStarUpLayer::TakeFreeCard() {
    rewardList.clear();
    rewardList.push_back(PropMeta{PropType::Pence, 0, 0, profit});
    rewardList.push_back(PropMeta{PropType::Diamond, 0, 0, BigDecimal(kFreeDiamonds)});
}

void LevelStarUpLayer::AdRewardCallfunc(int multiplier) {
    OpenBagCallFunc(multiplier);
    if (EmpireManager* empire = EmpireManager::Instance()) empire->CheckTask(kEmpireWatchedAds, 1);
}

void LevelStarUpLayer::OpenBagCallFunc(int multiplier) {
    // A multiplier that arrives after the popup began to close or was closed must not fill the
    // list again.
    if (!IsOpen()) return;
    const BigDecimal m(multiplier);
    rewardList.clear();
    rewardList.push_back(PropMeta{PropType::Pence, 0, 0, profit * BigDecimal(kAdPenceFactor) * m});
    rewardList.push_back(PropMeta{PropType::Diamond, 0, 0, BigDecimal(StarGems()) * m});
    Close();
}

void LevelStarUpLayer::OnClose() {
    if (tip) tip->set_localScale(engine::Vector3::one());
}

void LevelStarUpLayer::AfterClose() {
    HomeManager* home = HomeManager::Instance();
    // Noted before the list is cleared, because the last step below still depends on it.
    const bool claimed = !rewardList.empty();
    // The reward popup is opened before the follow-up is queued, so the queued offers come behind
    // it.
    if (LayerHomeManager* router = LayerHomeManager::Instance(); router && claimed) router->OpenRewardLayer(rewardList);
    rewardList.clear();
    ApplyFollowUp(home ? home->level : 1);
    // Left without a claim: no popup will run the next step, so it runs now.
    if (!claimed && home) home->DoCallBack();
}

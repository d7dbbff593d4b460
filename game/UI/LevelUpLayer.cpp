#include "UI/LevelUpLayer.h"

#include "Data/CfgLevel.h"
#include "Managers/AudioManager.h"
#include "Managers/EmpireManager.h"
#include "Managers/HomeManager.h"
#include "Managers/LayerHomeManager.h"
#include "engine/core/GameObject.h"
#include "engine/tween/DOTween.h"

using engine::BigDecimal;

int LevelUpLayer::LevelDiamonds() const {
    const HomeManager* home = HomeManager::Instance();
    const LevelData* row = CfgLevel::Instance().GetData((home ? home->levelAdv : 1) - 1);
    return row ? row->diamond : 0;
}

void LevelUpLayer::Init() {
    const HomeManager* home = HomeManager::Instance();
    if (stageNode) {
        stageNode->set_localScale(engine::Vector3::zero());
        if (stageNode->childCount() > 0) {
            if (auto* level = stageNode->GetChild(0)->gameObject()->GetComponent<engine::Text>())
                level->set_text(std::to_string(home ? home->levelAdv : 1));
        }
        engine::DOScale(stageNode.get(), 1.f, kBadgeSeconds).SetTarget(this);
    }
    if (txtNum) txtNum->set_text(std::to_string(LevelDiamonds()));
}

void LevelUpLayer::OnOpen() {
    rewardList.clear();
    for (const auto& card : cards)
        if (card) card->set_localScale(engine::Vector3::zero());
    // Unlike the star screen, a claim is taken while the cards still come in.
    isClickable = true;
    if (tip) tip->gameObject()->SetActive(false);
    Init();
    engine::Sequence seq = engine::DOTween::Sequence().AppendInterval(kCardsDelay).AppendCallback([this] {
        for (const auto& card : cards)
            if (card) card->set_localScale(engine::Vector3::one() * kCardsFrom);
    });
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (!cards[i]) continue;
        if (i == 0) seq.Append(engine::DOScale(cards[i].get(), kCardsOvershoot, kGrowSeconds));
        else seq.Join(engine::DOScale(cards[i].get(), kCardsOvershoot, kGrowSeconds));
    }
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (!cards[i]) continue;
        if (i == 0) seq.Append(engine::DOScale(cards[i].get(), 1.f, kSettleSeconds));
        else seq.Join(engine::DOScale(cards[i].get(), 1.f, kSettleSeconds));
    }
    seq.AppendCallback([this] {
        isClickable = true;
        if (!tip) return;
        tip->gameObject()->SetActive(true);
        const engine::Vector3 at = tip->localPosition();
        tip->set_localPosition(engine::Vector3(at.x, btnY - kTipDrop, at.z));
        engine::DOLocalMoveY(tip.get(), btnY, kTipSeconds).SetTarget(this);
    });
    seq.SetTarget(this);
    RefreshBtn();
    RefreshVip();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(openSound);
}

void LevelUpLayer::TakeFreeCard() {
    if (openClothBag) openClothBag(kBasicBag, 1);
}

void LevelUpLayer::AdRewardCallfunc(int multiplier) {
    engine::Ref<LevelUpLayer> self(this);
    HomeManager* home = HomeManager::Instance();
    // The diamonds wait for the bag reveal's close, ahead of anything queued; without a reveal
    // they are paid at once.
    if (home && openClothBag && openClothBag(kPremiumBag, multiplier)) {
        home->tweenCallbacks.push_front([self, multiplier] {
            if (self) self->OpenBagCallFunc(multiplier);
        });
    } else {
        OpenBagCallFunc(multiplier);
    }
    if (EmpireManager* empire = EmpireManager::Instance()) empire->CheckTask(kEmpireWatchedAds, 1);
}

void LevelUpLayer::OpenBagCallFunc(int multiplier) {
    if (!IsOpen()) return;
    rewardList.clear();
    rewardList.push_back(PropMeta{PropType::Diamond, 0, 0, BigDecimal(LevelDiamonds()) * BigDecimal(multiplier)});
    if (LayerHomeManager* router = LayerHomeManager::Instance()) router->OpenRewardLayer(rewardList);
    Close();
}

void LevelUpLayer::AfterClose() { rewardList.clear(); }

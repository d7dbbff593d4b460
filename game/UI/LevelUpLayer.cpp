/*
 * Pays an adventure level in clothes bags and diamonds. The free card opens its bag directly
 * through openClothBag, while the ad card first opens a premium bag and leaves the diamonds to a
 * step that the reveal's close runs. The popup stays open under that reveal, because
 * OpenBagCallFunc pays only while it is open.
 */
#include "UI/LevelUpLayer.h"

#include "Data/CfgLevel.h"
#include "Managers/AudioManager.h"
#include "Managers/EmpireManager.h"
#include "Managers/HomeManager.h"
#include "Managers/LayerHomeManager.h"
#include "engine/tween/DOTween.h"

using engine::BigDecimal;

int LevelUpLayer::LevelDiamonds() const {
    const HomeManager* home = HomeManager::Instance();
    // Level 1 reads row 0; a level without a row pays no diamonds.
    const LevelData* row = CfgLevel::Instance().GetData((home ? home->levelAdv : 1) - 1);
    return row ? row->diamond : 0;
}

void LevelUpLayer::Init() {
    const HomeManager* home = HomeManager::Instance();
    ShowBadge(stageNode.get(), home ? home->levelAdv : 1);
    if (txtNum) txtNum->set_text(std::to_string(LevelDiamonds()));
}

void LevelUpLayer::OnOpen() {
    rewardList.clear();
    Init();
    PlayCardsIn();
    // Unlike the star screen, a claim is taken while the cards still come in.
    isClickable = true;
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
        // The reveal is already up when the step is pushed, and its close comes later, so the step
        // is in front by the time the queue is run.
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

// The base's presentation step is deliberately not run from here: this override only empties the
// list.
void LevelUpLayer::AfterClose() { rewardList.clear(); }

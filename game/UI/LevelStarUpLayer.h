// The popup of a new star level: the level's badge and two reward cards, a free one (half the
// island's profit per minute and 10 diamonds) and one by ad (five times that pence and the star
// row's diamonds, doubled with the no-ads perk and an ad card). The chosen rewards go to the
// reward popup when it closes, and the star level's follow-up is applied: the offers and
// announcements it queues behind the popup, and what it unlocks at once.
//
// Closed without a claim (its close button, the back key) it grants nothing, but the level's
// follow-up still runs and the next queued step with it.
#pragma once

#include <array>
#include <vector>

#include "Managers/PropMeta.h"
#include "UI/ClaimButton.h"
#include "UI/LayerBase.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/math/BigDecimal.h"

class LevelStarUpLayer : public LayerBase {
public:
    static constexpr float kCardsDelay = 0.6f;
    static constexpr float kCardsFrom = 0.5f;
    static constexpr float kCardsOvershoot = 1.1f;
    static constexpr float kGrowSeconds = 0.2f;
    static constexpr float kSettleSeconds = 0.1f;
    static constexpr float kTipDrop = 250;
    static constexpr float kTipSeconds = 0.2f;
    static constexpr float kBadgeSeconds = 0.3f;
    static constexpr float kClickLock = 2.f;
    static constexpr int kFreeDiamonds = 10;
    static constexpr int kAdPenceFactor = 5;
    static constexpr int kEmpireWatchedAds = 21;

    engine::Ref<engine::Transform> chapterNode;  // the badge; child 0 the level's text
    std::array<engine::Ref<engine::Transform>, 2> cards;  // 0 free, 1 by ad
    engine::Ref<engine::Transform> tip;  // the row of claim buttons
    engine::Ref<engine::Text> txtPence;
    engine::Ref<engine::Text> txtDiamond;
    engine::Ref<engine::Text> txtPence2;
    engine::Ref<engine::Button> btnFree;
    engine::Ref<ClaimButton> btnAd;
    engine::Ref<engine::GameObject> vipNode;
    engine::Ref<engine::GameObject> noVipNode;
    engine::Ref<engine::Button> btnVip;
    bool isClickable = false;
    engine::BigDecimal profit;
    std::vector<PropMeta> rewardList;
    float btnY = 0;
    engine::AudioClipPtr openSound;

    void Awake() override;
    void DoReveice(int idx);
    void OpenVip();
    void RefreshVip();
    void RefreshBtn();
    void AdRewardCallfunc(int multiplier);
    void OpenBagCallFunc(int multiplier);

    // What reaching the star level queues behind the reward popup and unlocks at once.
    static void ApplyFollowUp(int level);

protected:
    void OnOpen() override;
    void OnClose() override;
    void AfterClose() override;

private:
    int StarGems() const;
    void TakeFreeCard();
};

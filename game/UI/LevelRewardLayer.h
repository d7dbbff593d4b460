// What the two level-up popups share: two reward cards, a free claim and one by ad behind a
// short click lock, and the no-ads perk's button beside them.
#pragma once

#include <array>
#include <vector>

#include "Managers/PropMeta.h"
#include "UI/ClaimButton.h"
#include "UI/LayerBase.h"
#include "engine/audio/AudioClip.h"

namespace engine {
class GameObject;
}  // namespace engine

class LevelRewardLayer : public LayerBase {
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
    static constexpr int kEmpireWatchedAds = 21;

    std::array<engine::Ref<engine::Transform>, 2> cards;  // 0 free, 1 by ad
    engine::Ref<engine::Transform> tip;                    // the row of claim buttons
    engine::Ref<engine::Button> btnFree;
    engine::Ref<ClaimButton> btnAd;
    engine::Ref<engine::GameObject> vipNode;
    engine::Ref<engine::GameObject> noVipNode;
    engine::Ref<engine::Button> btnVip;
    bool isClickable = false;
    std::vector<PropMeta> rewardList;
    float btnY = 0;
    engine::AudioClipPtr openSound;

    void Awake() override;
    void DoReveice(int idx);
    void OpenVip();
    void RefreshVip();
    void RefreshBtn();
    virtual void AdRewardCallfunc(int multiplier) = 0;
    static bool NoAd();  // the no-ads perk is owned

protected:
    // The level badge grows in showing `level` on its first child.
    void ShowBadge(engine::Transform* badge, int level);
    // The cards grow in after a pause, then the claim row rises and the claims unlock.
    void PlayCardsIn();

private:
    // The free card's claim, before the popup closes.
    virtual void TakeFreeCard() = 0;
};

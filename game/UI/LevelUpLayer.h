// The popup of a new adventure level: the level's badge and two cards, a free one that opens one
// basic clothes bag and one by ad that opens a premium bag (two with the no-ads perk and an ad
// card) and then pays the level row's diamonds, once the bag reveal has closed.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "Managers/PropMeta.h"
#include "UI/ClaimButton.h"
#include "UI/LayerBase.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"

class LevelUpLayer : public LayerBase {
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
    static constexpr int kBasicBag = 0;
    static constexpr int kPremiumBag = 1;
    static constexpr int kEmpireWatchedAds = 21;

    // Draws and grants `repeat` clothes bags of grade `index` and shows their reveal, whose close
    // runs the next presentation step; true when a reveal opened. The shop fills it while it lives.
    static inline std::function<bool(int index, int repeat)> openClothBag;

    engine::Ref<engine::Transform> stageNode;  // the badge; child 0 the level's text
    std::array<engine::Ref<engine::Transform>, 2> cards;
    engine::Ref<engine::Text> txtNum;
    engine::Ref<engine::Transform> tip;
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
    void Init();
    void DoReveice(int idx);
    void OpenVip();
    void RefreshVip();
    void RefreshBtn();
    void AdRewardCallfunc(int multiplier);
    void OpenBagCallFunc(int multiplier);

protected:
    void OnOpen() override;
    void AfterClose() override;

private:
    int LevelDiamonds() const;
};

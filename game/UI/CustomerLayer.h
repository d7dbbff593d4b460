// The customer call screen: brings the next boat customer before its countdown ends, for
// diamonds (which also lengthens the hot sale) or by ad. A customer called from here locks the ad
// call for a while once its boat has sailed off. While the boat's customer is still busy both
// calls are off, so nothing is spent on a call that cannot bring anyone.
#pragma once

#include <array>
#include <string>

#include "UI/BuildingLayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/GrayEffect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class CustomerLayer : public BuildingLayer {
public:
    static constexpr double kCallDiamonds = 100;
    // Seconds of hot sale a diamond call adds before the partner's share.
    static constexpr float kHotSaleSeconds = 210;
    // The ad call's states: a rewarded ad, free with the no-ads perk (ad cards are kept), one ad card.
    static constexpr int kWatchAd = 0;
    static constexpr int kFree = 1;
    static constexpr int kAdCard = 2;

    engine::Ref<engine::Text> txtTime;
    engine::Ref<engine::Button> btnDiamond;
    engine::Ref<engine::GrayEffect> diamondGray;
    // The ad call, which the cool-down locks.
    engine::Ref<engine::Button> btn;
    engine::Ref<engine::GrayEffect> btnGray;
    engine::Ref<engine::Text> txtCd;
    engine::Ref<engine::GameObject> btnContent;
    engine::Ref<engine::Image> iconAd;
    engine::Ref<engine::GameObject> adCardNode;
    engine::Ref<engine::Text> txtAdCard;
    std::array<std::string, 3> adSprites;
    int adState = kWatchAd;
    int selectId = 0;  // 0 the diamond call, else the ad call

    void Awake() override;
    void DoAccept(int idx);
    void ComeCustomer();
    void RefreshBtn();
    void UpdateTime();

    // The ad call's state the wallet gives now.
    static int AdStateNow();
    // The boat is away and its customer free, so a call brings one.
    static bool CanCall();

protected:
    void OnOpen() override;
    void OnClose() override;

private:
    static void Lock(engine::Button* button, engine::GrayEffect* gray, bool locked);
};

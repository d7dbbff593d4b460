// A call screen of a visitor: it shows the seconds until the next visitor comes on its own and
// brings it now, for diamonds (which also lengthen the hot sale) or by ad (free with the no-ads
// perk, else one ad card, else a rewarded ad). A visitor called from here locks the ad call for a
// while once it has left. While no visitor can be called (one is still busy, or one is already
// on its way) both calls are off, so nothing is spent on a call that brings nobody.
#pragma once

#include <array>
#include <string>

#include "UI/BuildingLayer.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/GrayEffect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
class GameObject;
}  // namespace engine

class VisitorCallLayer : public BuildingLayer {
public:
    static constexpr double kCallDiamonds = 100;
    // Seconds of hot sale a diamond call adds before the partner's share and the engines' bonus.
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
    void RefreshBtn();
    void UpdateTime();

    // The ad call's state the wallet gives now.
    static int AdStateNow();
    // The seconds one diamond call adds to the hot sale.
    static float HotSaleSeconds();
    // Spends the diamonds of a hot sale and lengthens it; with too few diamonds it opens the
    // diamond popup instead and answers false.
    static bool BuyHotSale();

protected:
    void OnOpen() override;
    void OnClose() override;

    // Seconds until the visitor comes on its own, and of the ad call's cool-down.
    virtual float TimeLeft() const = 0;
    virtual float Cooldown() const = 0;
    // A call now brings a visitor.
    virtual bool CanCall() const = 0;
    // Brings the visitor; selectId tells which call paid for it.
    virtual void Call() = 0;

private:
    // The call paid by ad, once the ad (or the card, or the perk) has paid.
    void CallByAd();
    static void Lock(engine::Button* button, engine::GrayEffect* gray, bool locked);
};

// The claim button of reward and boost screens, by the ad convention of the wallet:
//   0 no no-ads perk, no ad card: the reward comes when a rewarded ad reports it;
//   1 no-ads perk, no ad card: the reward at once;
//   2 an ad card, no perk: one card spent, the reward at once;
//   3 perk and an ad card: one card spent, the reward at once and doubled.
// The screen shows the state it read when it opened (Refresh), with the card count in states 2
// and 3; a press reads the wallet again, so a card spent meanwhile elsewhere is never spent twice
// and the count never goes below 0. The wallet is the island's at home and the battle's in a
// battle scene (which saves a spent card at once).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class ClaimButton : public engine::Behaviour {
public:
    static constexpr int kWatchAd = 0;
    static constexpr int kNoAdPerk = 1;
    static constexpr int kAdCard = 2;
    static constexpr int kPerkAndCard = 3;

    // Shows a rewarded ad and runs the action once when the ad pays; MaxAdsManager fills it while
    // it lives. Empty, an ad claim does nothing.
    static inline std::function<void(std::function<void()> onReward)> showRewarded;

    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> txtCard;
    // The badge that carries the card count, shown in states 2 and 3 (the count's own object
    // when there is none), and its picture by state.
    engine::Ref<engine::GameObject> badge;
    engine::Ref<engine::Image> badgeIcon;
    // The screen's pictures by state.
    std::vector<std::string> stateIcons;
    int adState = kWatchAd;
    // The screen's reward, with the multiplier of the claim (2 in state 3, else 1).
    std::function<void(int multiplier)> onClaim;

    void Awake() override;
    // Reads the wallet and shows its state; screens call it when they open.
    void Refresh();
    void Claim();

    // The state the wallet gives now.
    static int CurrentState();

private:
    struct Wallet {
        int* adCard = nullptr;
        bool isNoAd = false;
        std::function<void()> save;
    };
    static Wallet CurrentWallet();
};

#include "UI/ClaimButton.h"

#include "Managers/HomeManager.h"
#include "Tools/Number.h"
#include "engine/core/GameObject.h"

int ClaimButton::CurrentState() {
    const HomeManager* home = HomeManager::Instance();
    if (!home) return kWatchAd;
    const bool card = home->adCard > 0;
    if (home->isNoAd) return card ? kPerkAndCard : kNoAdPerk;
    return card ? kAdCard : kWatchAd;
}

void ClaimButton::Awake() {
    if (!button) return;
    engine::Ref<ClaimButton> self(this);
    button->onClick.AddListener([self] {
        if (self) self->Claim();
    });
}

void ClaimButton::Refresh() {
    adState = CurrentState();
    const bool showsCards = adState == kAdCard || adState == kPerkAndCard;
    if (txtCard) {
        txtCard->gameObject()->SetActive(showsCards);
        if (const HomeManager* home = HomeManager::Instance(); home && showsCards)
            txtCard->set_text(Number::Numdispose(engine::BigDecimal(home->adCard)));
    }
    if (icon && adState < static_cast<int>(stateIcons.size())) icon->set_sprite(stateIcons[static_cast<std::size_t>(adState)]);
}

void ClaimButton::Claim() {
    Refresh();
    auto reward = onClaim;
    if (!reward) return;
    switch (adState) {
    case kWatchAd:
        if (showRewarded) showRewarded([reward] { reward(1); });
        break;
    case kNoAdPerk:
        reward(1);
        break;
    case kAdCard:
    case kPerkAndCard:
        HomeManager::Instance()->adCard -= 1;
        reward(adState == kPerkAndCard ? 2 : 1);
        break;
    }
    Refresh();
}

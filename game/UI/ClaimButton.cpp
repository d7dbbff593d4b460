/*
 * Carries a tap on a reward screen through to its payout. Awake routes the tap to Claim, which
 * calls Refresh to bring adState up to date, branches on it, and refreshes again so the count
 * shown includes a spent card. CurrentWallet returns a pointer straight to the manager's own
 * counter, so it is fetched for each use and not kept.
 */
#include "UI/ClaimButton.h"

#include "Battle/GameManager.h"
#include "Managers/HomeManager.h"
#include "Tools/Number.h"
#include "engine/core/GameObject.h"

ClaimButton::Wallet ClaimButton::CurrentWallet() {
    // Home is asked first, and its wallet carries no save action; the battle's does.
    if (HomeManager* home = HomeManager::Instance()) return {&home->adCard, home->isNoAd, {}};
    if (GameManager* game = GameManager::Instance()) return {&game->adCard, game->isNoAd, [game] { game->SaveData(); }};
    return {};
}

int ClaimButton::CurrentState() {
    const Wallet wallet = CurrentWallet();
    if (!wallet.adCard) return kWatchAd;
    const bool card = *wallet.adCard > 0;
    if (wallet.isNoAd) return card ? kPerkAndCard : kNoAdPerk;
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
    const auto stateIcon = [this] { return stateIcons[static_cast<std::size_t>(adState)]; };
    // A state past the end of stateIcons leaves the pictures as they are: with three entries,
    // state 3 changes none.
    const bool hasIcon = adState < static_cast<int>(stateIcons.size());
    if (engine::GameObject* shown = badge ? badge.get() : txtCard ? txtCard->gameObject() : nullptr) shown->SetActive(showsCards);
    if (const Wallet wallet = CurrentWallet(); txtCard && wallet.adCard && showsCards)
        txtCard->set_text(Number::Numdispose(engine::BigDecimal(*wallet.adCard)));
    if (badgeIcon && showsCards && hasIcon) badgeIcon->set_sprite(stateIcon());
    if (icon && hasIcon) icon->set_sprite(stateIcon());
}

void ClaimButton::Claim() {
    Refresh();
    // The copy keeps the reward callable when an ad reports after this button has gone.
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
    case kPerkAndCard: {
        // Refresh has just derived the state from this wallet, so adCard is set and at least 1
        // here.
        const Wallet wallet = CurrentWallet();
        *wallet.adCard -= 1;
        if (wallet.save) wallet.save();
        reward(adState == kPerkAndCard ? 2 : 1);
        break;
    }
    }
    Refresh();
}

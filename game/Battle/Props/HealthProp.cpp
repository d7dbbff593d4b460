/*
 * Heals by a share of hpMax: with 200 that is 10, or 20 once the doubling weapon has its stars.
 */
#include "Battle/Props/HealthProp.h"

#include "Battle/PlayerController.h"

bool HealthProp::Waits(const PlayerController& hero) const { return hero.hp >= hero.hpMax; }

void HealthProp::PickUp() {
    PlayerController* hero = Hero();
    if (!hero) return;
    float heal = hero->hpMax * kHealShare;
    if (hero->weaponController && hero->weaponController->GetStar(kDoublingWeapon) >= kDoublingStars) heal *= 2;
    hero->Heal(heal);
}

/*
 * Switches a holder's children by index, so that at most one of those covered is active.
 */
#include "Home/SeasonLook.h"

#include <algorithm>

#include "Managers/BuildManager.h"
#include "engine/core/GameObject.h"

void SeasonLook::Show(int season) { ShowAmong(*gameObject(), season, gameObject()->childCount()); }

// A season outside the covered children hides them all.
void SeasonLook::ShowAmong(engine::GameObject& holder, int season, int count) {
    for (int i = 0; i < std::min(count, holder.childCount()); ++i) holder.GetChild(i)->SetActive(i == season);
}

void SeasonLook::ShowIslandSeason(engine::GameObject& holder, int count) {
    if (const BuildManager* build = BuildManager::Instance()) ShowAmong(holder, build->season, count);
}

/*
 * Applies the island's season to the fountain's models, at Awake and again at Start.
 */
#include "Home/Fountain.h"

#include "Home/SeasonLook.h"
#include "Managers/BuildManager.h"

void Fountain::ShowSeason() { SeasonLook::ShowIslandSeason(*gameObject(), BuildManager::kSeasons); }

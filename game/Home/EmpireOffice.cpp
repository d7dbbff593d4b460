/*
 * Gives the office the look of the island's season once, at Start.
 */
#include "Home/EmpireOffice.h"

#include "Home/SeasonLook.h"
#include "Managers/BuildManager.h"

void EmpireOffice::Start() { SeasonLook::ShowIslandSeason(*gameObject(), BuildManager::kSeasons); }

#include "Home/SeasonLook.h"

#include "Managers/BuildManager.h"

void SeasonLook::ShowIslandSeason(engine::GameObject& holder, int count) {
    if (const BuildManager* build = BuildManager::Instance()) ShowAmong(holder, build->season, count);
}

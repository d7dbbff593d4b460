/*
 * Awake takes the first child as the body, and Start shows its season model if there is one.
 */
#include "Home/TechBuilding.h"

#include "Home/SeasonLook.h"
#include "Managers/BuildManager.h"
#include "engine/core/GameObject.h"

void TechBuilding::Awake() {
    if (gameObject()->childCount() > 0) body = gameObject()->GetChild(0);
}

void TechBuilding::Start() {
    if (body) SeasonLook::ShowIslandSeason(*body, BuildManager::kSeasons);
}

/*
 * Switches the snow cover by season, leaving it untouched without a BuildManager or the nested
 * child.
 */
#include "Home/Tent.h"

#include "Managers/BuildManager.h"
#include "engine/core/GameObject.h"

void Tent::ShowSnow() {
    const BuildManager* build = BuildManager::Instance();
    engine::GameObject* self = gameObject();
    if (!build || self->childCount() == 0 || self->GetChild(0)->childCount() == 0) return;
    self->GetChild(0)->GetChild(0)->SetActive(build->season == BuildManager::kSnowSeason);
}

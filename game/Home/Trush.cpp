/*
 * Registers its transform in the island roster while it lives and shows its snow cover in the snow
 * season, hiding it when there is no BuildManager.
 */
#include "Home/Trush.h"

#include "Home/IslandRoster.h"
#include "Managers/BuildManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void Trush::Awake() { IslandRoster::Current().trush = transform(); }

void Trush::Start() {
    engine::GameObject* look = gameObject()->childCount() > 0 ? gameObject()->GetChild(0) : nullptr;
    if (!look || look->childCount() == 0) return;
    const BuildManager* build = BuildManager::Instance();
    look->GetChild(0)->SetActive(build && build->season == BuildManager::kSnowSeason);
}

void Trush::OnDestroy() {
    IslandRoster& roster = IslandRoster::Current();
    // Clears the entry only if it is still its own, so a successor's registration survives.
    if (roster.trush.get() == transform()) roster.trush = nullptr;
}

// The fifty weapon templates, "Weapon_1" to "Weapon_50": a small floating piece in its element's
// colour whose attack clip sends its shots on the "DoTarget" event, with its shot and hit effect.
#pragma once

#include <vector>

#include "engine/core/Prefab.h"

class WeaponPrefab {
public:
    static constexpr int kWeapons = 50;

    WeaponPrefab() = delete;

    // Weapon id n at n - 1.
    static std::vector<const engine::Prefab*> All();
    static const engine::Prefab& Template(int cfgId);
};

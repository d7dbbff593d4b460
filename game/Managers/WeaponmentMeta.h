// The weapons collection, key "weapon": the owned weapons and, per slot, the cfgId of the equipped
// one (0 for an empty slot).
#pragma once

#include "Managers/SaveArray.h"
#include "Managers/WeaponMeta.h"
#include "engine/json/Fields.h"

struct WeaponmentMeta {
    SaveArray<WeaponMeta> weapons;
    SaveArray<int, 6> weaponEquiped;

    bool operator==(const WeaponmentMeta&) const = default;
};
ISLEFORGE_FIELDS(WeaponmentMeta, weapons, weaponEquiped)

// One owned weapon, inside WeaponmentMeta.
#pragma once

#include "engine/json/Fields.h"

struct WeaponMeta {
    int cfgId = 0;
    int level = 0;
    int card = 0;

    bool operator==(const WeaponMeta&) const = default;
};
ISLEFORGE_FIELDS(WeaponMeta, cfgId, level, card)

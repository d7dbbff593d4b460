// One owned cloth, inside ClothmentMeta.
#pragma once

#include "engine/json/Fields.h"

struct ClothMeta {
    int cfgId = 0;
    int quality = 0;
    int level = 0;
    int part = 0;
    bool isEquip = false;

    bool operator==(const ClothMeta&) const = default;
};
// The macro sees only the names passed to it, so a new member must be added here.
ISLEFORGE_FIELDS(ClothMeta, cfgId, quality, level, part, isEquip)

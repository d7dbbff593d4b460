// One owned engine, inside EnginementMeta.
#pragma once

#include "engine/json/Fields.h"

// Has the same fields as ClothMeta but is a separate type, so the two cannot be mixed.
struct EngineMeta {
    int cfgId = 0;
    int quality = 0;
    int level = 0;
    int part = 0;
    bool isEquip = false;

    bool operator==(const EngineMeta&) const = default;
};
ISLEFORGE_FIELDS(EngineMeta, cfgId, quality, level, part, isEquip)

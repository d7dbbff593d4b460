// The clothes collection, key "cloth": the owned cloths and, indexed by gear part, the blueprint and
// token counts, 7 entries each.
#pragma once

#include "Managers/ClothMeta.h"
#include "Managers/SaveArray.h"
#include "engine/json/Fields.h"

struct ClothmentMeta {
    SaveArray<ClothMeta> cloths;
    SaveArray<int, 7> blueprints;
    SaveArray<int, 7> lowTokens;
    SaveArray<int, 7> highTokens;
    SaveArray<int, 7> superTokens;

    bool operator==(const ClothmentMeta&) const = default;
};
ISLEFORGE_FIELDS(ClothmentMeta, cloths, blueprints, lowTokens, highTokens, superTokens)

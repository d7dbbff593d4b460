// The clothes collection, key "cloth": the owned cloths and, indexed by gear part, the blueprint and
// token counts.
#pragma once

#include "Managers/ClothMeta.h"
#include "Managers/SaveArray.h"
#include "engine/json/Json.h"

struct ClothmentMeta {
    SaveArray<ClothMeta> cloths;
    SaveArray<int> blueprints;
    SaveArray<int> lowTokens;
    SaveArray<int> highTokens;
    SaveArray<int> superTokens;

    bool operator==(const ClothmentMeta&) const = default;
};
ISLEFORGE_FIELDS(ClothmentMeta, cloths, blueprints, lowTokens, highTokens, superTokens)

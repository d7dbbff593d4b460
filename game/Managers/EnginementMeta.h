// The engines collection, key "engine": the owned engines and, indexed by gear part, the blueprint
// and token counts, 7 entries each.
#pragma once

#include "Managers/EngineMeta.h"
#include "Managers/SaveArray.h"
#include "engine/json/Fields.h"

struct EnginementMeta {
    SaveArray<EngineMeta> engines;
    SaveArray<int, 7> blueprints;
    SaveArray<int, 7> lowTokens;
    SaveArray<int, 7> highTokens;
    SaveArray<int, 7> superTokens;

    bool operator==(const EnginementMeta&) const = default;
};
ISLEFORGE_FIELDS(EnginementMeta, engines, blueprints, lowTokens, highTokens, superTokens)

// The engines collection, key "engine": the owned engines and, indexed by gear part, the blueprint
// and token counts.
#pragma once

#include "Managers/EngineMeta.h"
#include "Managers/SaveArray.h"
#include "engine/json/Json.h"

struct EnginementMeta {
    SaveArray<EngineMeta> engines;
    SaveArray<int> blueprints;
    SaveArray<int> lowTokens;
    SaveArray<int> highTokens;
    SaveArray<int> superTokens;

    bool operator==(const EnginementMeta&) const = default;
};
ISLEFORGE_FIELDS(EnginementMeta, engines, blueprints, lowTokens, highTokens, superTokens)

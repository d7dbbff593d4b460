// The four challenge modes, key "challenge": each mode's level and keys, and when the keys were last
// refreshed.
#pragma once

#include "Managers/SaveArray.h"
#include "engine/core/Clock.h"
#include "engine/json/Fields.h"

struct ChallengeMeta {
    SaveArray<int, 4> levels;
    SaveArray<int, 4> keys;
    engine::DateTime refreshTime;

    bool operator==(const ChallengeMeta&) const = default;
};
ISLEFORGE_FIELDS(ChallengeMeta, levels, keys, refreshTime)

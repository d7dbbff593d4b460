// One slime of the island's field, inside SlimeFieldMeta.
#pragma once

#include "engine/json/Fields.h"

struct SlimeMeta {
    int state = 0;
    float growTime = 0;
    float hp = 0;

    bool operator==(const SlimeMeta&) const = default;
};
ISLEFORGE_FIELDS(SlimeMeta, state, growTime, hp)

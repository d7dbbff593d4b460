// The tutorial's saved state, key "guide". Nothing is saved while the tutorial runs, so a stored
// record always has isGuide false.
#pragma once

#include "engine/json/Fields.h"

struct GuideMeta {
    static constexpr int kOver = 10;  // the step once the tutorial is over

    bool isGuide = false;
    int step = 0;

    bool operator==(const GuideMeta&) const = default;
};
ISLEFORGE_FIELDS(GuideMeta, isGuide, step)

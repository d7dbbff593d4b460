// The tech tree, key "tech"; researchTime is the seconds left of the running research.
#pragma once

#include "engine/json/Fields.h"

struct TechMeta {
    int techLevel = 0;
    int researchState = 0;
    float researchTime = 0;

    bool operator==(const TechMeta&) const = default;
};
ISLEFORGE_FIELDS(TechMeta, techLevel, researchState, researchTime)

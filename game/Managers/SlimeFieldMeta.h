// The island's slimes, key "slimeField": one entry per slime in the island registry's order. Its
// absence marks a fresh island.
#pragma once

#include "Managers/SaveArray.h"
#include "Managers/SlimeMeta.h"
#include "engine/json/Fields.h"

struct SlimeFieldMeta {
    SaveArray<SlimeMeta> slimes;

    bool operator==(const SlimeFieldMeta&) const = default;
};
ISLEFORGE_FIELDS(SlimeFieldMeta, slimes)

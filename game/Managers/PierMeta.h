// The pier, key "pier".
#pragma once

#include <string>

#include "engine/json/Fields.h"

struct PierMeta {
    int stage = 0;
    std::string penceCollect;

    // Compares penceCollect as text, so "10" and "10.0" count as different.
    bool operator==(const PierMeta&) const = default;
};
ISLEFORGE_FIELDS(PierMeta, stage, penceCollect)

// One office, inside the key "office" (4 entries): 0 the mine office, 1 the worker office and 2 the
// order office (stage and penceCollect only), 3 unused.
#pragma once

#include <string>

#include "engine/json/Fields.h"

struct OfficeMeta {
    int speedLv = 0;
    int cdLv = 0;
    int stage = 0;
    std::string penceCollect;

    bool operator==(const OfficeMeta&) const = default;
};
ISLEFORGE_FIELDS(OfficeMeta, speedLv, cdLv, stage, penceCollect)

// One refine machine, inside the key "machine" (one entry per machine in registry order).
// penceCollect is the big decimal text paid into the build site, written only while stage is 0.
#pragma once

#include <string>

#include "engine/json/Fields.h"

struct MachineMeta {
    int stage = 1;
    int rawCount = 0;
    int produceCount = 0;
    int level = 0;
    int speedLv = 0;
    int step = 0;
    float workDuration = 0;
    std::string penceCollect;

    bool operator==(const MachineMeta&) const = default;
};
ISLEFORGE_FIELDS(MachineMeta, stage, rawCount, produceCount, level, speedLv, step, workDuration, penceCollect)

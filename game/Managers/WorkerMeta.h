// One carrier, inside the key "workers" (5 entries): 0 the avatar's bag, 1 to 4 the robots. bagGains
// holds the GainsType value of each carried good; state is a robot's stage.
#pragma once

#include <string>

#include "Managers/SaveArray.h"
#include "engine/json/Fields.h"

struct WorkerMeta {
    int state = 0;
    int level = 0;
    SaveArray<int> bagGains;
    std::string penceCollect;

    bool operator==(const WorkerMeta&) const = default;
};
ISLEFORGE_FIELDS(WorkerMeta, state, level, bagGains, penceCollect)

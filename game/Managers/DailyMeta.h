// One daily task of the empire pass, inside EmpireMeta.
#pragma once

#include "engine/json/Fields.h"

struct DailyMeta {
    int taskId = 0;
    int max = 0;
    int current = 0;
    int completedMax = 0;
    int completedCount = 0;

    bool operator==(const DailyMeta&) const = default;
};
ISLEFORGE_FIELDS(DailyMeta, taskId, max, current, completedMax, completedCount)

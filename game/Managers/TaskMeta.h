// One open task of the main task chain, inside TaskmentMeta; max and current are big decimal texts.
#pragma once

#include <string>

#include "engine/json/Fields.h"

struct TaskMeta {
    int taskId = 0;
    std::string max;
    std::string current;

    bool operator==(const TaskMeta&) const = default;
};
ISLEFORGE_FIELDS(TaskMeta, taskId, max, current)

// The main task chain, key "task": the open tasks and the highest task id reached.
#pragma once

#include "Managers/SaveArray.h"
#include "Managers/TaskMeta.h"
#include "engine/json/Fields.h"

struct TaskmentMeta {
    SaveArray<TaskMeta> tasks;
    int maxId = 0;

    bool operator==(const TaskmentMeta&) const = default;
};
ISLEFORGE_FIELDS(TaskmentMeta, tasks, maxId)

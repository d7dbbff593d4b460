/*
 * Places the JSON macro for TaskMeta in a single source file.
 */
#include "Managers/TaskMeta.h"

#include "engine/json/Json.h"

ISLEFORGE_JSON(TaskMeta)

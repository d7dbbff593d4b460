/*
 * Expands the JSON macro for DailyMeta, apart from its plain header.
 */
#include "Managers/DailyMeta.h"

#include "engine/json/Json.h"

ISLEFORGE_JSON(DailyMeta)

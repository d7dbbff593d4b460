/*
 * Converts RankMeta to and from JSON through its listed fields.
 */
#include "Managers/RankMeta.h"

#include "engine/json/Json.h"

ISLEFORGE_JSON(RankMeta)

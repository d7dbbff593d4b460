/*
 * Keeps the record's JSON code out of its header.
 */
#include "Managers/SlimeMeta.h"

#include "engine/json/Json.h"

ISLEFORGE_JSON(SlimeMeta)

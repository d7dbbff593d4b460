/*
 * Places the JSON macro for TechMeta in a single source file.
 */
#include "Managers/TechMeta.h"

#include "engine/json/Json.h"

ISLEFORGE_JSON(TechMeta)

/*
 * Expands the JSON macro for the tutorial's record in one source file.
 */
#include "Managers/GuideMeta.h"

#include "engine/json/Json.h"

ISLEFORGE_JSON(GuideMeta)

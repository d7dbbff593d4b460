/*
 * Expands the JSON macro for EngineMeta, apart from its plain header.
 */
#include "Managers/EngineMeta.h"

#include "engine/json/Json.h"

ISLEFORGE_JSON(EngineMeta)

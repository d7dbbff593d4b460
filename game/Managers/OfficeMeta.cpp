/*
 * Puts the JSON code for OfficeMeta into this one source file.
 */
#include "Managers/OfficeMeta.h"

#include "engine/json/Json.h"

ISLEFORGE_JSON(OfficeMeta)

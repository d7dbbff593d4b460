/*
 * Generates the JSON reading of the row types that the cloth and engine tables share.
 */
#include "Data/GearRows.h"

#include "engine/json/Json.h"

ISLEFORGE_JSON(GearAttrData)
ISLEFORGE_JSON(GearLevelData)

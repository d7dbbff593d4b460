/*
 * Generates the JSON reading of the row type that both gear kind tables share.
 */
#include "Data/GearKindTable.h"

#include "engine/json/Json.h"

ISLEFORGE_JSON(GearKindData)

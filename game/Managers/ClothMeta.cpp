/*
 * Expands the JSON macro here, so ClothMeta.h needs only the field list.
 */
#include "Managers/ClothMeta.h"

#include "engine/json/Json.h"

ISLEFORGE_JSON(ClothMeta)

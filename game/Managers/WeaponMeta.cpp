/*
 * Generates the JSON conversion for WeaponMeta from its ISLEFORGE_FIELDS list.
 */
#include "Managers/WeaponMeta.h"

#include "engine/json/Json.h"

ISLEFORGE_JSON(WeaponMeta)

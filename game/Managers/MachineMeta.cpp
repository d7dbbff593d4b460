/*
 * Supplies the machine record's JSON conversion from its declared field list.
 */
#include "Managers/MachineMeta.h"

#include "engine/json/Json.h"

ISLEFORGE_JSON(MachineMeta)

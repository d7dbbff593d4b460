/*
 * Provides the JSON conversion for AirportMeta outside its header.
 */
#include "Managers/AirportMeta.h"

#include "engine/json/Json.h"

ISLEFORGE_JSON(AirportMeta)

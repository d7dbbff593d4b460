/*
 * Builds PayMeta's JSON code; SaveArrayJson.h supplies the conversions its array fields need.
 */
#include "Managers/PayMeta.h"

#include "Managers/SaveArrayJson.h"
#include "engine/json/Json.h"

ISLEFORGE_JSON(PayMeta)

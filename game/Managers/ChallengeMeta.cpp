/*
 * Expands the JSON macro for the challenge record; SaveArrayJson.h is included for its SaveArray
 * members.
 */
#include "Managers/ChallengeMeta.h"

#include "Managers/SaveArrayJson.h"
#include "engine/json/Json.h"

ISLEFORGE_JSON(ChallengeMeta)

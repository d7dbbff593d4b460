/*
 * Gives PierMeta its JSON form from the fields its header lists.
 */
#include "Managers/PierMeta.h"

#include "engine/json/Json.h"

ISLEFORGE_JSON(PierMeta)

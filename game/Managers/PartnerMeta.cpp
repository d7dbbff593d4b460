/*
 * Keeps PartnerMeta's JSON code in one source file, so its header needs only Fields.h.
 */
#include "Managers/PartnerMeta.h"

#include "engine/json/Json.h"

ISLEFORGE_JSON(PartnerMeta)

/*
 * Expands the JSON macro for the boat customer's record in one source file.
 */
#include "Managers/CustomerMeta.h"

#include "engine/json/Json.h"

ISLEFORGE_JSON(CustomerMeta)

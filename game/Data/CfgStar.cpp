/*
 * Compiles the star level table once, for the extern declaration in its header.
 */
#include "Data/CfgStar.h"

#include "Data/ConfigTableRows.h"

ISLEFORGE_JSON(StarData)

template class ConfigTable<CfgStar, StarData>;

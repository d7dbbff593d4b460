/*
 * Compiles the home level table once, for the extern declaration in its header.
 */
#include "Data/CfgHome.h"

#include "Data/ConfigTableRows.h"

ISLEFORGE_JSON(HomeData)

template class ConfigTable<CfgHome, HomeData>;

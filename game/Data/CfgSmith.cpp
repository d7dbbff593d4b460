/*
 * Compiles the smith round table once, for the extern declaration in its header.
 */
#include "Data/CfgSmith.h"

#include "Data/ConfigTableRows.h"

ISLEFORGE_JSON(SmithData)

template class ConfigTable<CfgSmith, SmithData>;

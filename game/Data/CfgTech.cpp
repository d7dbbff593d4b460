/*
 * Compiles the tech tree table once, for the extern declaration in its header.
 */
#include "Data/CfgTech.h"

#include "Data/ConfigTableRows.h"

ISLEFORGE_JSON(TechData)

template class ConfigTable<CfgTech, TechData>;

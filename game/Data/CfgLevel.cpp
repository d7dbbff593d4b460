/*
 * Compiles the adventure level table once, for the extern declaration in its header.
 */
#include "Data/CfgLevel.h"

#include "Data/ConfigTableRows.h"

ISLEFORGE_JSON(LevelData)

template class ConfigTable<CfgLevel, LevelData>;

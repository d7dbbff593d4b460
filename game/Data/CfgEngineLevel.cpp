/*
 * Holds the explicit instantiation of the engine level cost table, declared extern in its header.
 */
#include "Data/CfgEngineLevel.h"

#include "Data/ConfigTableRows.h"

template class ConfigTable<CfgEngineLevel, EngineLevelData>;

/*
 * Holds the explicit instantiation of the engine attribute table, declared extern in its header.
 */
#include "Data/CfgEngineAttr.h"

#include "Data/ConfigTableRows.h"

template class ConfigTable<CfgEngineAttr, EngineAttrData>;

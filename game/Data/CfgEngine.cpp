/*
 * Holds the explicit instantiation of the engine kind table that its header declares extern.
 */
#include "Data/CfgEngine.h"

#include "Data/ConfigTableRows.h"

template class ConfigTable<CfgEngine, EngineData>;

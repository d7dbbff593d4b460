#include "Data/CfgEngine.h"

template class ConfigTable<CfgEngine, EngineData>;

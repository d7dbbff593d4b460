#include "Data/CfgEngineAttr.h"

template class ConfigTable<CfgEngineAttr, EngineAttrData>;

#include "Data/CfgEngineLevel.h"

template class ConfigTable<CfgEngineLevel, EngineLevelData>;

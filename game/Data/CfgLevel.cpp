#include "Data/CfgLevel.h"

template class ConfigTable<CfgLevel, LevelData>;

#include "Data/CfgClothLevel.h"

template class ConfigTable<CfgClothLevel, ClothLevelData>;

/*
 * Holds the explicit instantiation of the cloth level cost table, declared extern in its header.
 */
#include "Data/CfgClothLevel.h"

#include "Data/ConfigTableRows.h"

template class ConfigTable<CfgClothLevel, ClothLevelData>;

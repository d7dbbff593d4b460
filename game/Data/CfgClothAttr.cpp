/*
 * Holds the explicit instantiation of the cloth attribute table, declared extern in its header.
 */
#include "Data/CfgClothAttr.h"

#include "Data/ConfigTableRows.h"

template class ConfigTable<CfgClothAttr, ClothAttrData>;

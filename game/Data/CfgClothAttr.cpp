#include "Data/CfgClothAttr.h"

template class ConfigTable<CfgClothAttr, ClothAttrData>;

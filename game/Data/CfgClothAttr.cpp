#include "Data/CfgClothAttr.h"

template class ConfigTable<CfgClothAttr, ClothAttrData>;

const ClothAttrData* CfgClothAttr::GetData(int part, int quality) const {
    return FindFirst([&](const ClothAttrData& row) { return row.part == part && row.quality == quality; });
}

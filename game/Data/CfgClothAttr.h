// The cloth attribute of each part at each quality.
#pragma once

#include <string_view>

#include "Data/GearRows.h"

using ClothAttrData = GearAttrData;

class CfgClothAttr : public GearAttrTable<CfgClothAttr> {
public:
    static constexpr std::string_view resource = "Config/cfg_cloth_attribute";
};

extern template class ConfigTable<CfgClothAttr, ClothAttrData>;

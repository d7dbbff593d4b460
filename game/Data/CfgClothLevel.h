// The cost of each cloth level step, keyed by the level the step starts from.
#pragma once

#include <string_view>

#include "Data/GearRows.h"

using ClothLevelData = GearLevelData;

class CfgClothLevel : public ConfigTable<CfgClothLevel, ClothLevelData> {
public:
    static constexpr std::string_view resource = "Config/cfg_cloth_enhance";
};

extern template class ConfigTable<CfgClothLevel, ClothLevelData>;

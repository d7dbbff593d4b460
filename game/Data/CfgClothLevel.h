// The cost of each cloth level step, keyed by the level the step starts from.
#pragma once

#include <string>
#include <string_view>

#include "Data/ConfigTable.h"

// The step from cloth level id to the next.
struct ClothLevelData {
    int id = 0;
    int copper = 0;  // paid in honor
    int prop = 0;    // cards of the gear's part
};
ISLEFORGE_FIELDS(ClothLevelData, id, copper, prop)

class CfgClothLevel : public ConfigTable<CfgClothLevel, ClothLevelData> {
public:
    static constexpr std::string_view resource = "Config/cfg_cloth_enhance";
};

extern template class ConfigTable<CfgClothLevel, ClothLevelData>;

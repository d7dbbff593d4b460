// The cost of each weapon level step, keyed by the level the step starts from.
#pragma once

#include <string>
#include <string_view>

#include "Data/ConfigTable.h"

// One weapon level step.
struct WeaponLevelData {
    int id = 0;
    int card = 0;    // cards of that weapon the step takes
    int copper = 0;  // copper the step costs
};
ISLEFORGE_FIELDS(WeaponLevelData, id, card, copper)

class CfgWeaponLevel : public ConfigTable<CfgWeaponLevel, WeaponLevelData> {
public:
    static constexpr std::string_view resource = "Config/cfg_weapon_level";
};

extern template class ConfigTable<CfgWeaponLevel, WeaponLevelData>;

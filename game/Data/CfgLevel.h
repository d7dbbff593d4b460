// The adventure levels, with the adventure fund and the idle income of each.
#pragma once

#include <string>
#include <string_view>

#include "Data/ConfigTable.h"

// One adventure level.
struct LevelData {
    int id = 0;
    int exp = 0;       // exp to the next level
    int diamond = 0;   // diamonds of the level-up reward
    int title = 0;     // number of the title term "AdvTitle"<n>
    int diamond1 = 0;  // fund rewards (free, first and second paid); rows with diamond1 > 0 are fund rows
    int diamond2 = 0;
    int diamond3 = 0;
    int shortHonor = 0;  // honor per hour of idle income
    int shortExp = 0;
    double shortEquipRate = 0.0;  // odds of the idle gear rolls
    double shortRollRate = 0.0;
    std::string shortEquipNum;  // ";" list of idle gear bag counts
    int shortRollNum = 0;       // idle roll count
};
ISLEFORGE_FIELDS(LevelData, id, exp, diamond, title, diamond1, diamond2, diamond3, shortHonor, shortExp, shortEquipRate,
                 shortRollRate, shortEquipNum, shortRollNum)

class CfgLevel : public ConfigTable<CfgLevel, LevelData> {
public:
    static constexpr std::string_view resource = "Config/cfg_level";
};

extern template class ConfigTable<CfgLevel, LevelData>;

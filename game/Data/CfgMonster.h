// The monster kinds.
#pragma once

#include <string>
#include <string_view>

#include "Data/ConfigTable.h"

// One monster kind. Hit points and attack grow per wave after the first, scaled by the map's grow.
struct MonsterData {
    int id = 0;
    std::string name;
    int type = 0;  // above 1: a large monster, the boss from wave 10 on
    int hpInit = 0;
    int hpGrowth = 0;
    double atkInit = 0.0;
    double atkGrowth = 0.0;
    int soul = 0;
    double moveDistance = 0.0;
    double interval = 0.0;
    double atkInterval = 0.0;  // seconds between attacks
    int range = 0;             // sight range
    int actType = 0;           // movement style + 1
    bool isWarning = false;    // warns before attacking
    int skill = 0;             // special skill number, 0 none
    std::string figure;        // model name
    std::string desc;
};
ISLEFORGE_FIELDS(MonsterData, id, name, type, hpInit, hpGrowth, atkInit, atkGrowth, soul, moveDistance, interval,
                 atkInterval, range, actType, isWarning, skill, figure, desc)

class CfgMonster : public ConfigTable<CfgMonster, MonsterData> {
public:
    static constexpr std::string_view resource = "Config/cfg_monster";

    // The row's field; for a monster without a row the figure "0" and otherwise 0.
    std::string GetFigure(int id) const;
    int GetSoul(int id) const;
    int GetSkill(int id) const;
    int GetType(int id) const;
};

extern template class ConfigTable<CfgMonster, MonsterData>;

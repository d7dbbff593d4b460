// The hero's base stats; the battle reads row 1.
#pragma once

#include <string>
#include <string_view>

#include "Data/ConfigTable.h"

// One hero.
struct HeroData {
    int id = 0;
    std::string name;
    int element = 0;  // element of the basic gun
    int quality = 0;
    int atk = 0;  // base attack
    int atkGrowth = 0;
    int hp = 0;  // base hit points
    int hpGrowth = 0;
    double range = 0.0;  // gun range
    double cd = 0.0;     // gun cooldown, seconds
    double repel = 0.0;
    std::string desc1;
    std::string desc2;
    std::string desc3;
};
ISLEFORGE_FIELDS(HeroData, id, name, element, quality, atk, atkGrowth, hp, hpGrowth, range, cd, repel, desc1, desc2,
                 desc3)

class CfgHero : public ConfigTable<CfgHero, HeroData> {
public:
    static constexpr std::string_view resource = "Config/cfg_hero";
};

extern template class ConfigTable<CfgHero, HeroData>;

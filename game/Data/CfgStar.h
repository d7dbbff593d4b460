// The star levels, with the star fund.
#pragma once

#include <string>
#include <string_view>

#include "Data/ConfigTable.h"

// One star level.
struct StarData {
    int id = 0;
    int map = 0;
    int level = 0;
    int exp = 0;  // exp to the next star level
    int gem = 0;  // diamonds of the level-up reward
    int box = 0;  // star fund: free partner box, paid diamonds, paid partner box; rows with box > 0 are fund rows
    int diamond = 0;
    int box1 = 0;
};
ISLEFORGE_FIELDS(StarData, id, map, level, exp, gem, box, diamond, box1)

class CfgStar : public ConfigTable<CfgStar, StarData> {
public:
    static constexpr std::string_view resource = "Config/cfg_star";

    int GetTotalCount() const { return RowCount(); }
};

extern template class ConfigTable<CfgStar, StarData>;

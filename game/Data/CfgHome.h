// The home levels. Nothing in the game reads them; the table keeps its resource loadable.
#pragma once

#include <string>
#include <string_view>

#include "Data/ConfigTable.h"

// One home level.
struct HomeData {
    int id = 0;
    int level = 0;
    std::string pence;
    int crown = 0;
    std::string machine;
    int partner = 0;
    int customer = 0;
    int box = 0;
};
ISLEFORGE_FIELDS(HomeData, id, level, pence, crown, machine, partner, customer, box)

class CfgHome : public ConfigTable<CfgHome, HomeData> {
public:
    static constexpr std::string_view resource = "Config/cfg_home";
};

extern template class ConfigTable<CfgHome, HomeData>;

// The tech tree nodes, numbered 1 to the row count in research order.
#pragma once

#include <string>
#include <string_view>

#include "Data/ConfigTable.h"

// One tech tree node.
struct TechData {
    int id = 0;
    int star = 0;  // star level needed
    int type = 0;  // the tech value 1-30 it raises
    std::string desc;
    double num = 0.0;  // amount added to that value
    int leaf = 0;      // leaf cost
    int copper = 0;
    int gainType = 0;
    int require = 0;
    int time = 0;  // research minutes
};
ISLEFORGE_FIELDS(TechData, id, star, type, desc, num, leaf, copper, gainType, require, time)

class CfgTech : public ConfigTable<CfgTech, TechData> {
public:
    static constexpr std::string_view resource = "Config/cfg_tech";

    int GetTotalCount() const { return RowCount(); }
};

extern template class ConfigTable<CfgTech, TechData>;

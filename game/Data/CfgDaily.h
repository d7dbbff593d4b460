// The daily tasks of the empire pass.
#pragma once

#include <string>
#include <string_view>

#include "Data/ConfigTable.h"

// One daily task.
struct DailyData {
    int id = 0;
    std::string desc;
    int num = 0;     // target count
    int reward = 0;  // pass exp paid
    int count = 0;   // times it can be done a day
};
ISLEFORGE_FIELDS(DailyData, id, desc, num, reward, count)

class CfgDaily : public ConfigTable<CfgDaily, DailyData> {
public:
    static constexpr std::string_view resource = "Config/cfg_daily";
};

extern template class ConfigTable<CfgDaily, DailyData>;

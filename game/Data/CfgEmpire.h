// The empire pass levels.
#pragma once

#include <string>
#include <string_view>

#include "Data/ConfigTable.h"

// One empire pass level: a free reward and a pass reward.
struct EmpireData {
    int id = 0;
    int rewardType1 = 0;
    int num1 = 0;
    int rewardType2 = 0;
    int num2 = 0;
};
ISLEFORGE_FIELDS(EmpireData, id, rewardType1, num1, rewardType2, num2)

class CfgEmpire : public ConfigTable<CfgEmpire, EmpireData> {
public:
    static constexpr std::string_view resource = "Config/cfg_empire";
};

extern template class ConfigTable<CfgEmpire, EmpireData>;

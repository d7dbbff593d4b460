// The cost of each engine level step, keyed by the level the step starts from.
#pragma once

#include <string>
#include <string_view>

#include "Data/ConfigTable.h"

// The step from engine level id to the next.
struct EngineLevelData {
    int id = 0;
    int copper = 0;  // paid in honor
    int prop = 0;    // cards of the gear's part
};
ISLEFORGE_FIELDS(EngineLevelData, id, copper, prop)

class CfgEngineLevel : public ConfigTable<CfgEngineLevel, EngineLevelData> {
public:
    static constexpr std::string_view resource = "Config/cfg_engine_enhance";
};

extern template class ConfigTable<CfgEngineLevel, EngineLevelData>;

// The cost of each engine level step, keyed by the level the step starts from.
#pragma once

#include <string_view>

#include "Data/GearRows.h"

using EngineLevelData = GearLevelData;

class CfgEngineLevel : public ConfigTable<CfgEngineLevel, EngineLevelData> {
public:
    static constexpr std::string_view resource = "Config/cfg_engine_enhance";
};

extern template class ConfigTable<CfgEngineLevel, EngineLevelData>;

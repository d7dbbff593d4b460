// The engine attribute of each part at each quality.
#pragma once

#include <string_view>

#include "Data/GearRows.h"

using EngineAttrData = GearAttrData;

class CfgEngineAttr : public GearAttrTable<CfgEngineAttr> {
public:
    static constexpr std::string_view resource = "Config/cfg_engine_attribute";
};

extern template class ConfigTable<CfgEngineAttr, EngineAttrData>;

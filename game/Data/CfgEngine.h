// The engine kinds, ids 1 to the row count, four to each part.
#pragma once

#include <string_view>

#include "Data/GearKindTable.h"

using EngineData = GearKindData;

class CfgEngine : public GearKindTable<CfgEngine> {
public:
    static constexpr std::string_view resource = "Config/cfg_engine_characteristic";
};

extern template class ConfigTable<CfgEngine, EngineData>;

// The engine attribute of each part at each quality; rows are found by part and quality, not by key.
#pragma once

#include <string>
#include <string_view>

#include "Data/ConfigTable.h"

// The attribute of one engine part at one quality.
struct EngineAttrData {
    int id = 0;
    int part = 0;      // 1-6
    int quality = 0;   // gear quality + 1
    int levelMax = 0;  // level cap at that quality
    int type = 0;      // the profit bonus slot 1-6
    int num = 0;       // value at level 1
    int growth = 0;    // added per level above 1
};
ISLEFORGE_FIELDS(EngineAttrData, id, part, quality, levelMax, type, num, growth)

class CfgEngineAttr : public ConfigTable<CfgEngineAttr, EngineAttrData> {
public:
    static constexpr std::string_view resource = "Config/cfg_engine_attribute";

    // The first row of that part and quality in resource order; nullptr when there is none.
    const EngineAttrData* GetData(int part, int quality) const;
};

extern template class ConfigTable<CfgEngineAttr, EngineAttrData>;

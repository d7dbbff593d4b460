#include "Data/CfgEngineAttr.h"

template class ConfigTable<CfgEngineAttr, EngineAttrData>;

const EngineAttrData* CfgEngineAttr::GetData(int part, int quality) const {
    return FindFirst([&](const EngineAttrData& row) { return row.part == part && row.quality == quality; });
}

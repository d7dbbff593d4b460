// The attribute and level-step tables of the cloths and the engines: each pair reads alike and
// names its own resource; rows and the part-and-quality lookup are shared.
#pragma once

#include <string>

#include "Data/ConfigTable.h"

// The attribute of one gear part at one quality.
struct GearAttrData {
    int id = 0;
    int part = 0;      // 1-6
    int quality = 0;   // gear quality + 1
    int levelMax = 0;  // level cap at that quality
    int type = 0;      // cloths: 1 attack, anything else hit points; engines: the profit bonus slot 1-6
    int num = 0;       // value at level 1
    int growth = 0;    // added per level above 1
};
ISLEFORGE_FIELDS(GearAttrData, id, part, quality, levelMax, type, num, growth)

// Rows are found by part and quality, not by key.
template <class Table>
class GearAttrTable : public ConfigTable<Table, GearAttrData> {
public:
    // The first row of that part and quality in resource order; nullptr when there is none.
    const GearAttrData* GetData(int part, int quality) const {
        return this->FindFirst([&](const GearAttrData& row) { return row.part == part && row.quality == quality; });
    }
    // For a row the data must hold: the row, or nullptr with the fault reported once.
    const GearAttrData* GetRequiredAttr(int part, int quality) const {
        const GearAttrData* row = GetData(part, quality);
        if (!row) {
            this->ReportDataFault(std::string(Table::resource) + ": no attribute row for part " + std::to_string(part) +
                                  " at quality " + std::to_string(quality));
        }
        return row;
    }
};

// The step from gear level id to the next.
struct GearLevelData {
    int id = 0;
    int copper = 0;  // paid in honor
    int prop = 0;    // cards of the gear's part
};
ISLEFORGE_FIELDS(GearLevelData, id, copper, prop)

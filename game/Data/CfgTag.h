// The weapon tag bonuses; rows are found by type and tag, not by key.
#pragma once

#include <string>
#include <string_view>

#include "Data/ConfigTable.h"

// One weapon tag bonus; its id is the bonus kind.
struct TagData {
    int id = 0;
    int type = 0;
    int tagId = 0;
    std::string name;
    std::string desc1;
    std::string desc2;
    std::string desc3;
    std::string desc4;
};
ISLEFORGE_FIELDS(TagData, id, type, tagId, name, desc1, desc2, desc3, desc4)

class CfgTag : public ConfigTable<CfgTag, TagData> {
public:
    static constexpr std::string_view resource = "Config/cfg_tag";

    // The first row of that type and tag in resource order; nullptr when there is none.
    const TagData* GetData(int type, int tagId) const;
};

extern template class ConfigTable<CfgTag, TagData>;

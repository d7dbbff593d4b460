// The forge's rounds, keyed by smith round + 1.
#pragma once

#include <string>
#include <string_view>

#include "Data/ConfigTable.h"

// One smith round.
struct SmithData {
    int id = 0;
    std::string quality;  // three card qualities 1-4 joined by ";"
    std::string rate;     // three pick weights joined by ";"
};
ISLEFORGE_FIELDS(SmithData, id, quality, rate)

class CfgSmith : public ConfigTable<CfgSmith, SmithData> {
public:
    static constexpr std::string_view resource = "Config/cfg_smith";
};

extern template class ConfigTable<CfgSmith, SmithData>;

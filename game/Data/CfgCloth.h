// The cloth kinds, ids 1 to the row count, four to each part.
#pragma once

#include <string_view>

#include "Data/GearKindTable.h"

using ClothData = GearKindData;

class CfgCloth : public GearKindTable<CfgCloth> {
public:
    static constexpr std::string_view resource = "Config/cfg_cloth_characteristic";
};

extern template class ConfigTable<CfgCloth, ClothData>;

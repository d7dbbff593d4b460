// The warehouse's stored products, key "wareHouse": the GainsType value of each, in storage order.
#pragma once

#include "Managers/SaveArray.h"
#include "engine/json/Fields.h"

struct WareHouseMeta {
    SaveArray<int> gainTypes;

    bool operator==(const WareHouseMeta&) const = default;
};
ISLEFORGE_FIELDS(WareHouseMeta, gainTypes)

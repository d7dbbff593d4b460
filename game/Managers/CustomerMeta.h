// The boat customer, key "customer".
#pragma once

#include "Home/GainsType.h"
#include "engine/json/Fields.h"

struct CustomerMeta {
    int goods = 0;
    int goodsMax = 0;
    GainsType gainType = GainsType::Gain1;
    int customState = 0;
    float customTime = 0;
    float workerTime = 0;
    bool isAdAchive = false;

    // Memberwise, with both float times compared exactly: records that differ by a fraction of a
    // second in customTime or workerTime are unequal.
    bool operator==(const CustomerMeta&) const = default;
};
ISLEFORGE_FIELDS(CustomerMeta, goods, goodsMax, gainType, customState, customTime, workerTime, isAdAchive)

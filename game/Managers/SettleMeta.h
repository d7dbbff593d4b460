// Idle income, key "settle". receiveTime and fastAdTime are always saved unset and never read.
#pragma once

#include "Managers/SaveArray.h"
#include "engine/core/Clock.h"
#include "engine/json/Fields.h"

struct SettleMeta {
    engine::DateTime startTime;
    engine::DateTime checkTime;
    engine::DateTime receiveTime;
    SaveArray<int> props;
    int fastCount = 0;
    engine::DateTime fastTime;
    engine::DateTime fastAdTime;

    bool operator==(const SettleMeta&) const = default;
};
ISLEFORGE_FIELDS(SettleMeta, startTime, checkTime, receiveTime, props, fastCount, fastTime, fastAdTime)

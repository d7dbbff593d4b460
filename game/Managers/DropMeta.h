// Drops and boost timers, key "drop": when each drop kind last appeared, the seconds left of the
// speaker, battery, shoes and express boosts, and the daily counters. The save cycle gives the
// arrays their contents at the first save, so a new record has none.
#pragma once

#include "Managers/SaveArray.h"
#include "engine/core/Clock.h"
#include "engine/json/Fields.h"

struct DropMeta {
    SaveArray<engine::DateTime, 7> effectiveTimes;
    SaveArray<float, 4> lastDurations;
    SaveArray<int, 8> dailys;

    bool operator==(const DropMeta&) const = default;
};
ISLEFORGE_FIELDS(DropMeta, effectiveTimes, lastDurations, dailys)

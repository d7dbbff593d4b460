// The empire pass, key "empire".
#pragma once

#include "Managers/DailyMeta.h"
#include "Managers/SaveArray.h"
#include "engine/core/Clock.h"
#include "engine/json/Fields.h"

struct EmpireMeta {
    int level = 0;
    int exp = 0;
    SaveArray<DailyMeta> tasks;
    engine::DateTime refreshTime;
    bool isPass = false;
    engine::DateTime passStartTime;
    // Built with filledArray, unlike tasks, which has no fixed length and starts without that
    // initial value.
    SaveArray<int, 2> rewardReceived{filledArray};

    bool operator==(const EmpireMeta&) const = default;
};
// Names listed here must match the members, so renaming one means changing both.
ISLEFORGE_FIELDS(EmpireMeta, level, exp, tasks, refreshTime, isPass, passStartTime, rewardReceived)

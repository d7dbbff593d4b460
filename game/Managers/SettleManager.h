// Idle income: when accrual started and was last checked, the five idle counters and the quick
// idle claims of the day.
#pragma once

#include <vector>

#include "Managers/Singleton.h"
#include "engine/core/Clock.h"

class SettleManager : public Singleton<SettleManager> {
public:
    static constexpr int kProps = 5;

    engine::DateTime startTime;
    engine::DateTime checkTime;
    std::vector<int> propNums = std::vector<int>(kProps, 0);
    int fastCount = 0;
    engine::DateTime fastTime;

    // Zeroes the idle counters and restarts accrual from now.
    void ResetSettle();
};

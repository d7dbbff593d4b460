// Idle income: when accrual started and was last checked, the five idle counters and the quick
// idle claims of the day; and the star fund's red mark.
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

    static constexpr int kFundStarLevels = 55;

    // Zeroes the idle counters and restarts accrual from now.
    void ResetSettle();
    // The HUD's star-fund mark: on while a fund row of a star level reached is unclaimed, on the
    // free ladder or, once the fund is bought, on either paid one.
    void CheckFundStarRedMark() const;
};

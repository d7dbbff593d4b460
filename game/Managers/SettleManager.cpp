/*
 * Restarts idle accrual and lights the star fund's mark by comparing the claim counters in
 * HomeManager with the number of fund rows reached so far.
 */
#include "Managers/SettleManager.h"

#include <algorithm>

#include "Data/CfgStar.h"
#include "Managers/HomeManager.h"
#include "UI/UIHomeManager.h"
#include "engine/core/GameObject.h"

void SettleManager::ResetSettle() {
    std::fill(propNums.begin(), propNums.end(), 0);
    // One clock reading serves both times, so they start out equal.
    startTime = engine::Clock::Current().Now();
    checkTime = startTime;
}

void SettleManager::CheckFundStarRedMark() const {
    const HomeManager* home = HomeManager::Instance();
    UIHomeManager* hud = UIHomeManager::Instance();
    if (!home || !hud || !hud->markRedFundStar) return;
    // Free ladder, then the two paid ones; k counts the fund rows reached.
    bool unclaimed = false;
    int k = 0;
    for (int level = 1; level <= kFundStarLevels && level <= home->level; ++level) {
        const StarData* row = CfgStar::Instance().GetData(level);
        if (!row || row->box <= 0) continue;
        ++k;
        // A counter tells how many rows of its ladder were claimed: with 2 claimed and k at 3, the
        // mark lights.
        unclaimed = unclaimed || home->fundReceived[3] < k ||
                    (home->fundPay[2] && (home->fundReceived[4] < k || home->fundReceived[5] < k));
    }
    hud->markRedFundStar->SetActive(unclaimed);
}

#include "Managers/SettleManager.h"

#include <algorithm>

void SettleManager::ResetSettle() {
    std::fill(propNums.begin(), propNums.end(), 0);
    startTime = engine::Clock::Current().Now();
    checkTime = startTime;
}

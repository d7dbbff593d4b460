/*
 * Counts the battery boost down once a second while the manager is enabled and tells subscribers
 * when it runs out. CheckDaily clears the daily counts by comparing dates, not by a timer, so it
 * acts only when called.
 */
#include "Managers/DropManager.h"

#include <algorithm>

#include "Managers/HomeManager.h"
#include "Managers/SaveManager.h"

void DropManager::OnEnable() { InvokeRepeating("UpdateTime", &DropManager::UpdateTime, 0.f, 1.f); }

void DropManager::OnDisable() { CancelInvoke("UpdateTime"); }

void DropManager::CheckDaily() {
    // The newest time over all kinds decides: one drop today keeps every count.
    const engine::DateTime latest = *std::max_element(effectiveTimes.begin(), effectiveTimes.end());
    if (latest.Date() != engine::Clock::Current().Today()) ResetDaily();
}

void DropManager::ResetDaily() { dailys.fill(0); }

int DropManager::SubscribeBattery(BatteryListener listener) {
    // Ids start at 1, so 0 can stand for no subscription.
    batteryListeners_.emplace_back(++nextListenerId_, std::move(listener));
    return nextListenerId_;
}

void DropManager::UnsubscribeBattery(int id) {
    std::erase_if(batteryListeners_, [id](const auto& entry) { return entry.first == id; });
}

void DropManager::SetBatteryActive(bool active) {
    // A copy: a listener may unsubscribe while it is told.
    const auto listeners = batteryListeners_;
    for (const auto& [id, listener] : listeners) listener(active);
}

void DropManager::UpdateTime() {
    // The boost is paused, not lost, during the tutorial.
    if (SaveManager::IsGuideRunning() || batteryDuration <= 0) return;
    batteryDuration -= 1;
    if (batteryDuration <= 0) {
        // Clamped before listeners run: 0.5 seconds left would otherwise read -0.5.
        batteryDuration = 0;
        SetBatteryActive(false);
        if (HomeManager* home = HomeManager::Instance()) home->UpdateBonus();
    }
}

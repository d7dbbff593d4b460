// Island drops and the four drop boosts: when each kind last appeared, today's count per kind and
// the boosts' seconds left. The drop objects themselves come with the drops.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "Managers/Singleton.h"
#include "engine/core/Clock.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}  // namespace engine

class DropManager : public Singleton<DropManager> {
public:
    static constexpr int kKinds = 7;
    static constexpr int kDailyKinds = 8;

    // The drop of each kind lying on the island, if any.
    std::array<engine::Ref<engine::GameObject>, kKinds> drops;
    std::array<engine::DateTime, kKinds> effectiveTimes{};
    std::array<int, kDailyKinds> dailys{};
    std::array<int, kDailyKinds> dailyMax{};
    float speakerDuration = 0;
    float batteryDuration = 0;
    float shoesDuration = 0;
    float expressDuration = 0;

    void OnEnable() override;
    void OnDisable() override;

    // Resets today's counts when the latest drop appeared on another day.
    void CheckDaily();
    void ResetDaily();

    using BatteryListener = std::function<void(bool)>;
    int SubscribeBattery(BatteryListener listener);
    void UnsubscribeBattery(int id);
    void SetBatteryActive(bool active);

    void UpdateTime();

private:
    std::vector<std::pair<int, BatteryListener>> batteryListeners_;
    int nextListenerId_ = 0;
};

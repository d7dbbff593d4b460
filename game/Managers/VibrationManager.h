// The phone's short buzz on an upgrade, through the device's vibration service (a silent one
// where the device has none).
#pragma once

class VibrationManager {
public:
    static constexpr int kUpgradeMilliseconds = 5;

    static void Vibrate(long milliseconds);
    static void Cancel();
};

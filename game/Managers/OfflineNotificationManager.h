// The reminders that bring the player back: eight notifications over the month after the game
// goes to the background (or quits), one set per absence, withdrawn as soon as the game is in
// front again. Kept across scene loads.
#pragma once

#include <array>

#include "Managers/Singleton.h"

class OfflineNotificationManager : public Singleton<OfflineNotificationManager> {
public:
    static constexpr int kReminders = 8;
    static constexpr int kVipFirstHours = 9;
    // The last reminder's text serves the later ones too.
    static constexpr int kTexts = 4;

    bool hasStarted = false;
    bool hasScheduled = false;
    // Hours after leaving, reminder by reminder; a VIP player's first comes later. The manager
    // lives for the whole run, so a change holds for the rest of it.
    std::array<int, kReminders> hoursAfterOffline{3, 23, 47, 71, 120, 168, 336, 720};

    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnApplicationFocus(bool focused) override;

    void ScheduleAll();
};

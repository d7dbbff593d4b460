// The game's side of the device's local notifications: its one channel, the permission and the
// reminders it schedules, all through the device's notification service.
#pragma once

#include <string>

class NotificationManager {
public:
    static constexpr const char* kChannelId = "default";

    NotificationManager() = delete;

    static bool IsNotificationAuthorized();
    static bool CanRequestPermission();
    static void RequestPermission();
    // Fires `hours` from now, local time, on the game's channel; nothing while not authorized.
    static void ScheduleNotification(const std::string& title, const std::string& body, int hours);
    static void CancelOfflineNotifications();
    static void RegisterNotificationChannel();
};

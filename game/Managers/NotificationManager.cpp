/*
 * Forwards each call to the current notification service, looked up anew every time, and keeps no
 * state of its own.
 */
#include "Managers/NotificationManager.h"

#include <iostream>

#include "engine/core/Clock.h"
#include "engine/services/Notifications.h"

namespace {

engine::Notifications& Service() { return engine::Notifications::Current(); }

}  // namespace

bool NotificationManager::IsNotificationAuthorized() { return Service().IsAuthorized(); }

bool NotificationManager::CanRequestPermission() { return Service().CanRequestPermission(); }

void NotificationManager::RequestPermission() {
    std::clog << "Notification RequestPermission CALLED\n";
    // Asks only while the service still allows it; otherwise the call just leaves its log line.
    if (Service().CanRequestPermission()) Service().RequestPermission();
}

void NotificationManager::ScheduleNotification(const std::string& title, const std::string& body, int hours) {
    if (!IsNotificationAuthorized()) return;
    // With hours = 8, a call at 21:00 schedules the reminder for 05:00 the next day.
    Service().Schedule(engine::Notification{title, body, kChannelId, engine::Clock::Current().Now().AddHours(hours)});
}

void NotificationManager::CancelOfflineNotifications() { Service().CancelAll(); }

void NotificationManager::RegisterNotificationChannel() {
    // Registers the id that ScheduleNotification puts on each reminder, so the two must stay the
    // same.
    Service().RegisterChannel(engine::NotificationChannel{kChannelId, "Default", "Offline notifications", 3});
}

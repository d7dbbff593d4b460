/*
 * Turns a pause or a quit into one batch of scheduled notifications and cancels the batch when
 * focus returns. hasScheduled joins the callbacks: whichever schedules first sets it, so a quit
 * after a pause adds nothing, and regained focus clears it for the next absence.
 */
#include "Managers/OfflineNotificationManager.h"

#include <algorithm>
#include <string>

#include "Managers/HomeManager.h"
#include "Managers/NotificationManager.h"
#include "engine/core/SceneObjects.h"
#include "engine/i18n/Localization.h"

void OfflineNotificationManager::Start() {
    engine::DontDestroyOnLoad(gameObject());
    hasStarted = true;
    NotificationManager::RegisterNotificationChannel();
    if (const HomeManager* home = HomeManager::Instance(); home && home->isVip) hoursAfterOffline[0] = kVipFirstHours;
}

void OfflineNotificationManager::OnApplicationPause(bool paused) {
    // A pause before Start is ignored, as the notification channel is not registered yet.
    if (paused && hasStarted) ScheduleAll();
}

void OfflineNotificationManager::OnApplicationQuit() { ScheduleAll(); }

void OfflineNotificationManager::OnApplicationFocus(bool focused) {
    if (!focused) return;
    hasScheduled = false;
    NotificationManager::CancelOfflineNotifications();
}

void OfflineNotificationManager::ScheduleAll() {
    if (hasScheduled || !NotificationManager::IsNotificationAuthorized()) return;
    NotificationManager::CancelOfflineNotifications();
    const engine::Localization& texts = engine::Localization::Instance();
    for (int k = 1; k <= kReminders; ++k) {
        // Reminder 6 gives min(6, 4) = 4 and so reads NotifiTitle4 and NotifiBody4.
        const std::string n = std::to_string(std::min(k, kTexts));
        NotificationManager::ScheduleNotification(texts.Get("NotifiTitle" + n), texts.Get("NotifiBody" + n),
                                                  hoursAfterOffline[static_cast<std::size_t>(k - 1)]);
    }
    hasScheduled = true;
}

/*
 * Keeps the pointer to the installed notification service and hands out a do-nothing one while
 * that pointer is null.
 */
#include "engine/services/Notifications.h"

namespace engine {

namespace {

class NoNotifications : public Notifications {
public:
    void RegisterChannel(const NotificationChannel&) override {}
    bool IsAuthorized() const override { return false; }
    bool CanRequestPermission() const override { return false; }
    void RequestPermission() override {}
    void Schedule(const Notification&) override {}
    void CancelAll() override {}
};

Notifications* current = nullptr;

}  // namespace

Notifications& Notifications::Current() {
    static NoNotifications none;
    // Read anew on each call, so a reference kept from before SetCurrent still names the previous
    // service.
    return current ? *current : none;
}

void Notifications::SetCurrent(Notifications* notifications) { current = notifications; }

}  // namespace engine

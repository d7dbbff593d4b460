// Notifications: local reminders the device shows at a set time while the game is closed, on a
// channel the game registers, once the player allowed them. The front end installs the device's
// service (on the desktop: a list on standard error, and the desktop's notifications for the ones
// that fall due while it runs); without one nothing is scheduled. No icons, actions or repeats.
#pragma once

#include <string>

#include "engine/core/Clock.h"

namespace engine {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;  // the platform's default importance
};

struct Notification {
    std::string title;
    std::string text;
    std::string channelId;
    DateTime fireAt;  // local time
};

class Notifications {
public:
    virtual ~Notifications() = default;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // Whether notifications may be shown, and whether asking the player could change that.
    virtual bool IsAuthorized() const = 0;
    virtual bool CanRequestPermission() const = 0;
    // Asks the player; the answer shows in IsAuthorized later.
    virtual void RequestPermission() = 0;
    virtual void Schedule(const Notification& notification) = 0;
    // Withdraws every scheduled notification of the game.
    virtual void CancelAll() = 0;

    // The installed service; one that schedules nothing when none is.
    static Notifications& Current();
    // Not owned; nullptr goes back to the one that schedules nothing.
    static void SetCurrent(Notifications* notifications);
};

}  // namespace engine

// The desktop's device services: vibration through SDL's haptics (the first device that can
// rumble; nothing when none can), web links through the system's browser (SDL_OpenURL), a
// stand-in for the ad network (every load fills; a shown ad is a full-window overlay with a
// countdown and a close button), local notifications listed on standard error and shown through
// the desktop's notification service (notify-send) when they fall due while the game runs, and a
// review prompt that only says it was asked for.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math/Rect.h"
#include "engine/services/Ads.h"
#include "engine/services/Notifications.h"
#include "engine/services/ReviewPrompt.h"
#include "engine/services/Vibration.h"
#include "engine/services/WebLink.h"

namespace engine {
class DrawList;
struct InputEvent;
}  // namespace engine

struct _SDL_Haptic;

namespace engine::sdl {

class SdlVibration : public Vibration {
public:
    // Finds no device unless SDL's haptic subsystem is running (SdlRuntime starts it).
    SdlVibration();
    ~SdlVibration() override;
    SdlVibration(const SdlVibration&) = delete;
    SdlVibration& operator=(const SdlVibration&) = delete;

    void Vibrate(int milliseconds) override;
    void Cancel() override;

private:
    _SDL_Haptic* haptic_ = nullptr;
};

class SdlWebLink : public WebLink {
public:
    void Open(const std::string& url) override;
};

// Answers on the next Update, as a network answers later. While an ad shows it owns the pointer:
// the game below gets no presses. The close button works once the countdown, which runs on real
// time (the game's time may stand still meanwhile), has run out; closing a rewarded ad earns the
// reward.
class SdlAds : public Ads {
public:
    static constexpr float kCountdownSeconds = 5.f;

    void Initialize(std::function<void()> onInitialized) override;
    void Load(AdFormat format, const std::string& unitId, AdLoadCallbacks callbacks) override;
    bool IsReady(AdFormat format, const std::string& unitId) const override;
    void Show(AdFormat format, const std::string& unitId, AdShowCallbacks callbacks) override;

    // Once a frame, with the real seconds since the last one.
    void Update(float realSeconds);
    // True when the event was the overlay's (every pointer event while it shows).
    bool TakeInput(const InputEvent& event);
    // Draws the overlay over everything when an ad shows; screen pixels, origin bottom-left.
    void Paint(DrawList& list, int width, int height) const;

    bool showing() const { return showing_.has_value(); }
    // Where the close button is on a screen of that size.
    static Rect CloseButton(int width, int height);

private:
    struct Showing {
        AdFormat format;
        AdShowCallbacks callbacks;
        float remaining = kCountdownSeconds;
    };
    void Close();

    std::vector<std::function<void()>> due_;
    std::vector<std::pair<AdFormat, std::string>> ready_;
    std::optional<Showing> showing_;
};

// Allowed from the start: a desktop does not ask.
class SdlNotifications : public Notifications {
public:
    // Lines go to `log`; `notifier` is the program that shows a desktop notification (empty: none).
    SdlNotifications(std::ostream& log, std::string notifier = "notify-send");

    void RegisterChannel(const NotificationChannel& channel) override;
    bool IsAuthorized() const override { return true; }
    bool CanRequestPermission() const override { return false; }
    void RequestPermission() override {}
    void Schedule(const Notification& notification) override;
    void CancelAll() override;

    // Shows the ones due by the game's clock, once each.
    void Update();
    const std::vector<Notification>& scheduled() const { return scheduled_; }

private:
    void Show(const Notification& notification);

    std::ostream& log_;
    std::string notifier_;
    std::vector<NotificationChannel> channels_;
    std::vector<Notification> scheduled_;
};

class SdlReviewPrompt : public ReviewPrompt {
public:
    explicit SdlReviewPrompt(std::ostream& log) : log_(log) {}
    void RequestReview() override;

private:
    std::ostream& log_;
};

}  // namespace engine::sdl

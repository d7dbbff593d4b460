/*
 * Plays the part of a phone's services on a desktop: rumble, links, pretend ads, notifications and
 * the review prompt. Ads and notifications move forward only through their Update, which must be
 * called regularly. An ad's load and display callbacks wait in a queue for that call, while its
 * reward and hidden callbacks run straight from the press that closes it. Notifications are held
 * in memory until their time comes, then logged and passed to an external program if one is set.
 */
#include "engine/platform/sdl/SdlServices.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <iostream>

#include "engine/core/Clock.h"
#include "engine/input/InputEvents.h"
#include "engine/render/DrawList.h"
#include "engine/render/Screen.h"

// POSIX leaves this declaration to the program; it hands our environment to the notifier.
extern char** environ;

namespace engine::sdl {

namespace {
// SDL takes rumble strength from 0 to 1.
constexpr float kRumbleStrength = 0.75f;
}  // namespace

// Keeps the first device that can rumble and closes those that cannot. With none, haptic_ is not
// set here and the other methods do nothing.
SdlVibration::SdlVibration() {
    if (!SDL_WasInit(SDL_INIT_HAPTIC)) return;
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
        SDL_Haptic* haptic = SDL_HapticOpen(i);
        if (!haptic) continue;
        if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
            haptic_ = haptic;
            return;
        }
        SDL_HapticClose(haptic);
    }
}

SdlVibration::~SdlVibration() {
    if (haptic_) SDL_HapticClose(haptic_);
}

void SdlVibration::Vibrate(int milliseconds) {
    // The test for a positive length matters because of the unsigned cast: -1 would become
    // 4294967295, SDL's value for rumbling without end.
    if (haptic_ && milliseconds > 0) SDL_HapticRumblePlay(haptic_, kRumbleStrength, static_cast<Uint32>(milliseconds));
}

void SdlVibration::Cancel() {
    if (haptic_) SDL_HapticRumbleStop(haptic_);
}

void SdlWebLink::Open(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) std::cerr << "[desktop] cannot open " << url << ": " << SDL_GetError() << std::endl;
}

}  // namespace engine::sdl

// --- ads -------------------------------------------------------------------------------------

namespace engine::sdl {

namespace {

const Color kBackdrop(0.06f, 0.07f, 0.12f, 0.94f);
const Color kPanel(0.16f, 0.3f, 0.55f, 1.f);
const Color kButtonReady(0.93f, 0.93f, 0.93f, 1.f);
const Color kButtonWaiting(0.4f, 0.4f, 0.45f, 1.f);
const Color kDark(0.08f, 0.08f, 0.1f, 1.f);

// The events an open ad swallows; keys and resizes still pass through.
bool IsPointer(const InputEvent& event) {
    using Type = InputEvent::Type;
    return event.type == Type::PointerDown || event.type == Type::PointerUp || event.type == Type::PointerMove ||
           event.type == Type::Wheel;
}

// Two digits, as the list on standard error shows times.
std::string TwoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

std::string Format(const DateTime& at) {
    return std::to_string(at.Year()) + "-" + TwoDigits(at.Month()) + "-" + TwoDigits(at.Day()) + " " +
           TwoDigits(at.Hour()) + ":" + TwoDigits(at.Minute());
}

}  // namespace

void SdlAds::Initialize(std::function<void()> onInitialized) {
    // Queued, so the caller is never called back from inside Initialize.
    if (onInitialized) due_.push_back(std::move(onInitialized));
}

void SdlAds::Load(AdFormat format, const std::string& unitId, AdLoadCallbacks callbacks) {
    // Loading always succeeds here, so only onLoaded is kept. The ad becomes ready in Update,
    // before onLoaded runs, so that callback can show it at once. Loading the same pair twice
    // leaves one ready ad but runs both callbacks.
    due_.push_back([this, format, unitId, onLoaded = std::move(callbacks.onLoaded)] {
        if (!IsReady(format, unitId)) ready_.emplace_back(format, unitId);
        if (onLoaded) onLoaded();
    });
}

bool SdlAds::IsReady(AdFormat format, const std::string& unitId) const {
    return std::find(ready_.begin(), ready_.end(), std::make_pair(format, unitId)) != ready_.end();
}

void SdlAds::Show(AdFormat format, const std::string& unitId, AdShowCallbacks callbacks) {
    const auto ready = std::find(ready_.begin(), ready_.end(), std::make_pair(format, unitId));
    // An ad already on screen takes precedence as the reason, even when the requested one was not
    // loaded either.
    if (showing_ || ready == ready_.end()) {
        const AdError error{showing_ ? AdErrorCode::AlreadyShowing : AdErrorCode::NotReady,
                            showing_ ? "another ad is on screen" : "no ad loaded for " + unitId};
        if (callbacks.onDisplayFailed)
            due_.push_back([failed = std::move(callbacks.onDisplayFailed), error] { failed(error); });
        return;
    }
    // A load is good for one showing; the next needs another Load.
    ready_.erase(ready);
    // Copied, not moved, because the whole set of callbacks moves into showing_ next. That is set
    // at once, so a second Show is refused even before onDisplayed has run.
    if (callbacks.onDisplayed) due_.push_back(callbacks.onDisplayed);
    showing_ = Showing{format, std::move(callbacks)};
}

void SdlAds::Update(float realSeconds) {
    // Callbacks may ask for more; those wait for the next frame.
    std::vector<std::function<void()>> now = std::exchange(due_, {});
    for (const auto& fn : now) fn();
    // Counts down after the callbacks, so an ad shown by one of them loses this frame's time too.
    // Stopping at 0 keeps the close test simple: 0.01 left less 0.016 gives 0.
    if (showing_) showing_->remaining = std::max(0.f, showing_->remaining - realSeconds);
}

bool SdlAds::TakeInput(const InputEvent& event) {
    if (!showing_ || !IsPointer(event)) return false;
    // Paint places the button by the size it is given and this test by Screen's, so the two must
    // agree for the button to respond where it is seen.
    if (event.type == InputEvent::Type::PointerDown && showing_->remaining <= 0.f &&
        CloseButton(Screen::width(), Screen::height()).Contains(event.position))
        Close();
    return true;
}

// Needs an ad on screen. The state is moved out and cleared first, so a callback can show another
// ad without it being wiped here. The reward comes before the hidden notice.
void SdlAds::Close() {
    Showing closed = std::move(*showing_);
    showing_.reset();
    if (closed.format == AdFormat::Rewarded && closed.callbacks.onReward) closed.callbacks.onReward();
    if (closed.callbacks.onHidden) closed.callbacks.onHidden();
}

// Shared by Paint and the press test. On a 1000 by 2000 screen it spans x 620 to 960 and y 1760 to
// 1900, near the top right since y goes up.
Rect SdlAds::CloseButton(int width, int height) {
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    return {w * 0.62f, h * 0.88f, w * 0.34f, h * 0.07f};
}

void SdlAds::Paint(DrawList& list, int width, int height) const {
    if (!showing_) return;
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const float text = h / 32.f;
    list.AddRect(Rect(0, 0, w, h), kBackdrop);
    list.AddRect(Rect(w * 0.1f, h * 0.35f, w * 0.8f, h * 0.3f), kPanel);
    list.AddText("Advertisement", Vector2(w * 0.16f, h * 0.57f), text * 1.3f, Color::white(), true);
    const bool rewarded = showing_->format == AdFormat::Rewarded;
    list.AddText(rewarded ? "A rewarded video would play here." : "A video would play here.",
                 Vector2(w * 0.16f, h * 0.5f), text * 0.65f, Color::white());
    // Rounded up, so 2.1 seconds left shows 3, and 0 appears only when nothing remains, the same
    // moment TakeInput starts accepting the press.
    const int seconds = static_cast<int>(std::ceil(showing_->remaining));
    const std::string status = seconds > 0
                                   ? std::string(rewarded ? "Reward in " : "Close in ") + std::to_string(seconds) + " s"
                                   : std::string(rewarded ? "Close it to collect" : "You may close it");
    list.AddText(status, Vector2(w * 0.16f, h * 0.41f), text, Color::white());

    const Rect button = CloseButton(width, height);
    const bool closable = seconds <= 0;
    list.AddRect(button, closable ? kButtonReady : kButtonWaiting);
    list.AddText(closable ? "X  Close" : std::to_string(seconds),
                 Vector2(button.x + button.width * 0.2f, button.y + button.height * 0.3f), text, kDark, true);
}

// --- notifications ---------------------------------------------------------------------------

SdlNotifications::SdlNotifications(std::ostream& log, std::string notifier)
    : log_(log), notifier_(std::move(notifier)) {}

void SdlNotifications::RegisterChannel(const NotificationChannel& channel) {
    const auto same = [&](const NotificationChannel& c) { return c.id == channel.id; };
    // The first channel with an id stays; later ones with that id are ignored.
    if (std::none_of(channels_.begin(), channels_.end(), same)) channels_.push_back(channel);
}

void SdlNotifications::Schedule(const Notification& notification) {
    scheduled_.push_back(notification);
    // The number is how many are waiting, this one included, not a lasting id.
    log_ << "[desktop] notification " << scheduled_.size() << " at " << Format(notification.fireAt) << " on \""
         << notification.channelId << "\": " << notification.title << " - " << notification.text << std::endl;
}

void SdlNotifications::CancelAll() {
    if (!scheduled_.empty()) log_ << "[desktop] " << scheduled_.size() << " notifications cancelled" << std::endl;
    scheduled_.clear();
}

void SdlNotifications::Update() {
    if (scheduled_.empty()) return;
    const DateTime now = Clock::Current().Now();
    std::vector<Notification> due;
    // Due ones leave the list before any is shown, so each fires once. A time equal to now counts
    // as due, and one already past when scheduled fires at the next Update.
    std::erase_if(scheduled_, [&](const Notification& n) {
        if (n.fireAt > now) return false;
        due.push_back(n);
        return true;
    });
    for (const Notification& n : due) Show(n);
}

void SdlNotifications::Show(const Notification& notification) {
    log_ << "[desktop] notification due: " << notification.title << " - " << notification.text << std::endl;
    if (notifier_.empty()) return;
    // Arguments go straight to the program, never through a shell.
    std::string title = notification.title;
    std::string text = notification.text;
    // The argument list needs writable strings, hence the copies, and must end in a null pointer.
    // The first entry is the program's own name by convention.
    char* argv[] = {notifier_.data(), title.data(), text.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, notifier_.c_str(), nullptr, nullptr, argv, environ) != 0) {
        notifier_.clear();  // none on this desktop: the log line is all there is
        return;
    }
    int status = 0;
    // Collects the finished child so no zombie is left. Update waits here until it exits, so the
    // notifier has to be a program that returns quickly; its exit status is not used.
    waitpid(child, &status, 0);
}

void SdlReviewPrompt::RequestReview() {
    log_ << "[desktop] the store's review sheet would open here" << std::endl;
}

}  // namespace engine::sdl

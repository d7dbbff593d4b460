// Recording fakes of the device services for the headless world: each keeps what the game
// asked, and the ad network answers only when the test tells it to, as a real one answers later.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/services/Ads.h"
#include "engine/services/Notifications.h"
#include "engine/services/ReviewPrompt.h"

namespace test {

class RecordingAds : public engine::Ads {
public:
    struct Request {
        engine::AdFormat format;
        std::string unitId;
        friend bool operator==(const Request&, const Request&) = default;
    };

    void Initialize(std::function<void()> onInitialized) override;
    void Load(engine::AdFormat format, const std::string& unitId, engine::AdLoadCallbacks callbacks) override;
    bool IsReady(engine::AdFormat format, const std::string& unitId) const override;
    void Show(engine::AdFormat format, const std::string& unitId, engine::AdShowCallbacks callbacks) override;

    // What the game asked, in order.
    int initializeRequests = 0;
    std::vector<Request> loads;
    std::vector<Request> shows;

    // The network's answers. The oldest load still waiting succeeds or fails; a loaded ad is
    // ready until it is shown.
    void FinishInitialize();
    void LoadSucceeds();
    void LoadFails(engine::AdError error = {engine::AdErrorCode::NoFill, "no fill"});
    int pendingLoads() const { return static_cast<int>(pendingLoads_.size()); }
    // The ad on screen: displayed, rewarded, closed; or it failed to display.
    bool showing() const { return showing_; }
    void Display();
    void Reward();
    void Hide();
    void FailDisplay(engine::AdError error = {engine::AdErrorCode::NotReady, "display failed"});

private:
    struct PendingLoad {
        Request request;
        engine::AdLoadCallbacks callbacks;
    };
    std::function<void()> onInitialized_;
    std::vector<PendingLoad> pendingLoads_;
    std::vector<Request> ready_;
    engine::AdShowCallbacks current_;
    bool showing_ = false;
};

class RecordingNotifications : public engine::Notifications {
public:
    void RegisterChannel(const engine::NotificationChannel& channel) override { channels.push_back(channel); }
    bool IsAuthorized() const override { return authorized; }
    bool CanRequestPermission() const override { return canRequestPermission; }
    void RequestPermission() override { ++permissionRequests; }
    void Schedule(const engine::Notification& notification) override { scheduled.push_back(notification); }
    void CancelAll() override {
        ++cancels;
        scheduled.clear();
    }

    // How the device answers.
    bool authorized = true;
    bool canRequestPermission = false;
    // What the game asked; `scheduled` holds what is still scheduled, oldest first.
    std::vector<engine::NotificationChannel> channels;
    std::vector<engine::Notification> scheduled;
    int permissionRequests = 0;
    int cancels = 0;
};

class RecordingReviewPrompt : public engine::ReviewPrompt {
public:
    void RequestReview() override { ++requests; }
    int requests = 0;
};

}  // namespace test

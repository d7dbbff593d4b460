/*
 * Holds each ad request back until the test answers it. Load queues its callbacks, LoadSucceeds
 * moves the oldest request to the ready list, and a Show that finds it there uses it up and keeps
 * the callbacks for Display, Reward, Hide and FailDisplay, which do nothing unless an ad is
 * showing.
 */
#include "support/RecordingServices.h"

#include <algorithm>
#include <utility>

namespace test {

void RecordingAds::Initialize(std::function<void()> onInitialized) {
    ++initializeRequests;
    onInitialized_ = std::move(onInitialized);
}

void RecordingAds::Load(engine::AdFormat format, const std::string& unitId, engine::AdLoadCallbacks callbacks) {
    loads.push_back({format, unitId});
    pendingLoads_.push_back({{format, unitId}, std::move(callbacks)});
}

bool RecordingAds::IsReady(engine::AdFormat format, const std::string& unitId) const {
    return std::ranges::find(ready_, Request{format, unitId}) != ready_.end();
}

void RecordingAds::Show(engine::AdFormat format, const std::string& unitId, engine::AdShowCallbacks callbacks) {
    shows.push_back({format, unitId});
    const auto ready = std::ranges::find(ready_, Request{format, unitId});
    if (showing_ || ready == ready_.end()) {
        // An ad already on screen outranks a missing one as the reason. The refused call still
        // counts in `shows`, and its failure arrives before Show returns.
        const engine::AdErrorCode code = showing_ ? engine::AdErrorCode::AlreadyShowing : engine::AdErrorCode::NotReady;
        if (callbacks.onDisplayFailed) callbacks.onDisplayFailed({code, "cannot show"});
        return;
    }
    // Removes one entry only, so a unit loaded twice can be shown twice.
    ready_.erase(ready);
    current_ = std::move(callbacks);
    showing_ = true;
}

void RecordingAds::FinishInitialize() {
    if (auto done = std::exchange(onInitialized_, nullptr)) done();
}

void RecordingAds::LoadSucceeds() {
    if (pendingLoads_.empty()) return;
    // Taken off the queue before its callback runs, so a Load made from inside the callback just
    // joins the end.
    PendingLoad load = std::move(pendingLoads_.front());
    pendingLoads_.erase(pendingLoads_.begin());
    ready_.push_back(load.request);
    if (load.callbacks.onLoaded) load.callbacks.onLoaded();
}

void RecordingAds::LoadFails(engine::AdError error) {
    if (pendingLoads_.empty()) return;
    PendingLoad load = std::move(pendingLoads_.front());
    pendingLoads_.erase(pendingLoads_.begin());
    if (load.callbacks.onFailed) load.callbacks.onFailed(error);
}

void RecordingAds::Display() {
    if (showing_ && current_.onDisplayed) current_.onDisplayed();
}

void RecordingAds::Reward() {
    if (showing_ && current_.onReward) current_.onReward();
}

void RecordingAds::Hide() {
    if (!showing_) return;
    showing_ = false;
    if (auto hidden = std::exchange(current_.onHidden, nullptr)) hidden();
    current_ = {};
}

void RecordingAds::FailDisplay(engine::AdError error) {
    if (!showing_) return;
    showing_ = false;
    // Emptied before the callback, so a Show made from inside it keeps its own callbacks.
    engine::AdShowCallbacks failed = std::exchange(current_, {});
    if (failed.onDisplayFailed) failed.onDisplayFailed(error);
}

}  // namespace test

#include "engine/services/Ads.h"

namespace engine {

namespace {

// Answers at once: there is nothing to wait for.
class NoAds : public Ads {
public:
    void Initialize(std::function<void()> onInitialized) override {
        if (onInitialized) onInitialized();
    }
    void Load(AdFormat, const std::string&, AdLoadCallbacks callbacks) override {
        // One error for every load: a game retries failed loads for as long as it runs.
        static const AdError noFill{AdErrorCode::NoFill, "no ad network on this device"};
        if (callbacks.onFailed) callbacks.onFailed(noFill);
    }
    bool IsReady(AdFormat, const std::string&) const override { return false; }
    void Show(AdFormat, const std::string&, AdShowCallbacks callbacks) override {
        if (callbacks.onDisplayFailed) callbacks.onDisplayFailed({AdErrorCode::NotReady, "no ad loaded"});
    }
};

Ads* current = nullptr;

}  // namespace

const char* AdErrorCodeName(AdErrorCode code) {
    switch (code) {
        case AdErrorCode::NoFill: return "NoFill";
        case AdErrorCode::NotInitialized: return "NotInitialized";
        case AdErrorCode::NotReady: return "NotReady";
        case AdErrorCode::AlreadyShowing: return "AlreadyShowing";
    }
    return "Unknown";
}

Ads& Ads::Current() {
    static NoAds none;
    return current ? *current : none;
}

void Ads::SetCurrent(Ads* ads) { current = ads; }

}  // namespace engine

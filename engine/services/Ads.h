// Ads: the device's ad network, for rewarded and interstitial videos. The game initializes it,
// loads one ad of a kind for an ad unit, asks whether it is ready and shows it; what happens is
// told through callbacks on the main thread (a network answers on a later frame; the stand-in
// without one at once, from inside the call). The front end installs the device's network (a
// stand-in overlay on the desktop); without one nothing ever loads. Banners are only shown and
// hidden by unit: none of our networks has one, so there the calls do nothing.
#pragma once

#include <functional>
#include <string>

namespace engine {

enum class AdFormat { Rewarded, Interstitial };

enum class AdErrorCode { NoFill, NotInitialized, NotReady, AlreadyShowing };
// The code's name as logs write it ("NoFill").
const char* AdErrorCodeName(AdErrorCode code);

struct AdError {
    AdErrorCode code = AdErrorCode::NoFill;
    std::string message;
};

// One load: exactly one of the two runs.
struct AdLoadCallbacks {
    std::function<void()> onLoaded;
    std::function<void(const AdError&)> onFailed;
};

// One show: displayed, then for a rewarded ad the reward once if it was earned, then hidden; or
// display failed and nothing more. A shown ad is used up: load the next one.
struct AdShowCallbacks {
    std::function<void()> onDisplayed;
    std::function<void(const AdError&)> onDisplayFailed;
    std::function<void()> onReward;
    std::function<void()> onHidden;
};

class Ads {
public:
    virtual ~Ads() = default;
    virtual void Initialize(std::function<void()> onInitialized) = 0;
    virtual void Load(AdFormat format, const std::string& unitId, AdLoadCallbacks callbacks) = 0;
    virtual bool IsReady(AdFormat format, const std::string& unitId) const = 0;
    virtual void Show(AdFormat format, const std::string& unitId, AdShowCallbacks callbacks) = 0;
    virtual void ShowBanner(const std::string& /*unitId*/) {}
    virtual void HideBanner(const std::string& /*unitId*/) {}

    // The installed network; one that never loads when none is.
    static Ads& Current();
    // Not owned; nullptr goes back to the one that never loads.
    static void SetCurrent(Ads* ads);
};

}  // namespace engine

// Rewarded and interstitial ads on the device's ad network. It keeps one ad of each kind loaded,
// retrying failed loads with a growing wait, and shows a rewarded ad on request: the caller's
// reward runs once, if the network reports it before the ad closes, and game time stands still
// while the ad is on screen. It lives across scene loads. Which claims watch an ad at all is the
// claim button's choice (UI/ClaimButton.h); this only shows the ad.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "Managers/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/services/Ads.h"

class MaxAdsManager : public Singleton<MaxAdsManager> {
public:
    // Requests closer together than this (game time) are one tap.
    static constexpr float kShowGap = 1.f;
    // The retry waits 2^min(failures, kMaxRetryPower) seconds.
    static constexpr int kMaxRetryPower = 6;

    // The build's ad units; the scene gives them from the settings file.
    std::string rewardedAdUnitId;
    std::string interstitialAdUnitId;
    std::string bannerAdUnitId = "BANNER_AD_UNIT_ID";
    // Load failures in a row, of either kind.
    int retryAttempt = 0;
    // Game time of the last accepted show request; none yet reads as long ago.
    float timeAd = -kShowGap;
    std::function<void()> pendingRewardCallback;
    bool rewardGranted = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Shows a rewarded ad if one is ready; `onReward` runs at most once, later, when the ad pays.
    void ShowRewarded(std::function<void()> onReward);
    void ShowInterstitial();
    void ShowBanner();
    void HideBanner();
    void LoadRewardedAd();
    void LoadInterstitial();

    // Seconds before the next load after `failures` failures in a row.
    static float RetryDelay(int failures);

private:
    // A network callback that reaches this manager only while it lives. It holds the manager's
    // handle alone, which std::function keeps without allocating: loads are retried all game long.
    template <auto Method>
    auto Relay() {
        return RelayTo<Method>(Method);
    }
    template <auto Method, class... Args>
    std::function<void(Args...)> RelayTo(void (MaxAdsManager::*)(Args...)) {
        const engine::Object::Handle self = handle();
        return [self](Args... args) {
            if (auto* ads = static_cast<MaxAdsManager*>(engine::Object::Resolve(self))) (ads->*Method)(args...);
        };
    }

    void OnInitialized();
    // The shared guard of both shows: false when the last request was under kShowGap ago.
    bool TakeShowRequest();
    void OnRewardedLoaded();
    void OnRewardedLoadFailed(const engine::AdError& error);
    void OnInterstitialLoaded();
    void OnInterstitialLoadFailed(const engine::AdError& error);
    // One more failure in a row, and the retry after its wait.
    void ScheduleRetry(const std::string& name, void (MaxAdsManager::*load)());
    void OnRewardedDisplayed();
    void OnRewardedDisplayFailed(const engine::AdError& error);
    void OnRewardedReceived();
    void OnRewardedHidden();
    void OnInterstitialDisplayed();
    void OnInterstitialDisplayFailed(const engine::AdError& error);
    void OnInterstitialHidden();
    // Gives the game back the time scale it had when the ad came up.
    void RestoreTime();

    std::optional<float> timeScaleBeforeAd_;
};

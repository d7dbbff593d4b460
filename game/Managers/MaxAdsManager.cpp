/*
 * Runs each ad through a cycle of load, show and reload, driven by the network's callbacks.
 * Initialization starts the first loads; a failed load schedules its own retry, and an ad that
 * closes or fails to display loads its successor. A rewarded show stores the caller's reward,
 * which the reward callback takes out and the hidden callback drops if it is still there. The
 * display callback freezes game time, and both ways a rewarded show can end go through
 * RestoreTime.
 */
#include "Managers/MaxAdsManager.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <utility>

#include "UI/ClaimButton.h"
#include "engine/core/SceneObjects.h"
#include "engine/core/Time.h"

namespace {

// Written piece by piece: a line built as one string would allocate on every retried load.
template <class... Parts>
void Log(const Parts&... parts) {
    (std::clog << ... << parts) << std::endl;
}

void LogFailure(const char* what, const engine::AdError& error) {
    Log(what, " +=", engine::AdErrorCodeName(error.code), " ", error.message);
}

// The retry timers' names, made once.
const std::string kRetryRewarded = "LoadRewardedAd";
const std::string kRetryInterstitial = "LoadInterstitial";

}  // namespace

void MaxAdsManager::Awake() {
    Singleton::Awake();
    // A duplicate stops here, so the claim button's hook is set only by the instance in charge.
    if (Instance() != this) return;
    // The hook looks the manager up at each claim instead of capturing it, so it holds no pointer
    // that could outlive this object.
    ClaimButton::showRewarded = [](std::function<void()> onReward) {
        if (MaxAdsManager* ads = Instance()) ads->ShowRewarded(std::move(onReward));
    };
}

void MaxAdsManager::Start() {
    engine::DontDestroyOnLoad(gameObject());
    engine::Ads::Current().Initialize(Relay<&MaxAdsManager::OnInitialized>());
}

void MaxAdsManager::OnDestroy() {
    // The same test as in Awake: a duplicate being destroyed must not clear the hook of the
    // surviving manager. It runs before the base class's teardown, while Instance() can still name
    // this object.
    if (Instance() == this) ClaimButton::showRewarded = nullptr;
    Singleton::OnDestroy();
}

float MaxAdsManager::RetryDelay(int failures) {
    // The first failure waits 2 s, the second 4 s and the sixth 64 s; the cap keeps every later
    // wait at 64 s.
    return std::ldexp(1.f, std::min(failures, kMaxRetryPower));
}

void MaxAdsManager::OnInitialized() {
    Log("Ads Initialized");
    LoadInterstitial();
    LoadRewardedAd();
}

bool MaxAdsManager::TakeShowRequest() {
    const float now = engine::Time::time();
    // A refused request does not move timeAd: of requests at 10.0, 10.6 and 11.1 s, the second is
    // refused and the third accepted, being 1.1 s after the first. An accepted request uses up the
    // gap even if no ad turns out to be ready.
    if (now - timeAd < kShowGap) return false;
    timeAd = now;
    return true;
}

void MaxAdsManager::ShowRewarded(std::function<void()> onReward) {
    if (!TakeShowRequest()) return;
    engine::Ads& ads = engine::Ads::Current();
    if (!ads.IsReady(engine::AdFormat::Rewarded, rewardedAdUnitId)) return;
    // Stored only once an ad is known to be ready, so a request that ends earlier leaves the
    // previous callback in place.
    pendingRewardCallback = std::move(onReward);
    rewardGranted = false;
    ads.Show(engine::AdFormat::Rewarded, rewardedAdUnitId,
             {Relay<&MaxAdsManager::OnRewardedDisplayed>(), Relay<&MaxAdsManager::OnRewardedDisplayFailed>(),
              Relay<&MaxAdsManager::OnRewardedReceived>(), Relay<&MaxAdsManager::OnRewardedHidden>()});
}

void MaxAdsManager::ShowInterstitial() {
    if (!TakeShowRequest()) return;
    engine::Ads& ads = engine::Ads::Current();
    if (!ads.IsReady(engine::AdFormat::Interstitial, interstitialAdUnitId)) return;
    // The empty third slot is the reward callback, as an interstitial pays nothing.
    ads.Show(engine::AdFormat::Interstitial, interstitialAdUnitId,
             {Relay<&MaxAdsManager::OnInterstitialDisplayed>(), Relay<&MaxAdsManager::OnInterstitialDisplayFailed>(),
              nullptr, Relay<&MaxAdsManager::OnInterstitialHidden>()});
}

void MaxAdsManager::ShowBanner() { engine::Ads::Current().ShowBanner(bannerAdUnitId); }

void MaxAdsManager::HideBanner() { engine::Ads::Current().HideBanner(bannerAdUnitId); }

void MaxAdsManager::LoadRewardedAd() {
    engine::Ads::Current().Load(engine::AdFormat::Rewarded, rewardedAdUnitId,
                                {Relay<&MaxAdsManager::OnRewardedLoaded>(), Relay<&MaxAdsManager::OnRewardedLoadFailed>()});
}

void MaxAdsManager::LoadInterstitial() {
    engine::Ads::Current().Load(engine::AdFormat::Interstitial, interstitialAdUnitId,
                                {Relay<&MaxAdsManager::OnInterstitialLoaded>(),
                                 Relay<&MaxAdsManager::OnInterstitialLoadFailed>()});
}

void MaxAdsManager::ScheduleRetry(const std::string& name, void (MaxAdsManager::*load)()) {
    // Counted before the delay is computed, so RetryDelay gets at least 1 here. The count is
    // shared: a successful load of either kind resets it for both.
    ++retryAttempt;
    Invoke(name, load, RetryDelay(retryAttempt));
}

// Rewarded ads.

void MaxAdsManager::OnRewardedLoaded() {
    retryAttempt = 0;
    Log("Rewarded Loaded");
}

void MaxAdsManager::OnRewardedLoadFailed(const engine::AdError& error) {
    ScheduleRetry(kRetryRewarded, &MaxAdsManager::LoadRewardedAd);
    LogFailure("Rewarded Load Failed", error);
}

void MaxAdsManager::OnRewardedDisplayed() {
    // Saved only once per ad: a second display report would otherwise store the 0 set below, and
    // RestoreTime would leave the game frozen.
    if (!timeScaleBeforeAd_) timeScaleBeforeAd_ = engine::Time::timeScale();
    engine::Time::set_timeScale(0);
    Log("Rewarded Displayed");
}

void MaxAdsManager::OnRewardedDisplayFailed(const engine::AdError&) {
    LoadRewardedAd();
    RestoreTime();
    Log("Rewarded Display Failed");
}

void MaxAdsManager::OnRewardedReceived() {
    Log("Rewarded Received");
    // A repeated report for the same show ends here; ShowRewarded clears the flag for the next
    // one.
    if (rewardGranted) return;
    rewardGranted = true;
    // Taken out before it runs: a reward that asks for the next ad replaces the stored one.
    if (auto reward = std::exchange(pendingRewardCallback, nullptr)) reward();
}

void MaxAdsManager::OnRewardedHidden() {
    // An ad closed before paying loses its reward here, so a later report finds nothing to run.
    pendingRewardCallback = nullptr;
    rewardGranted = false;
    LoadRewardedAd();
    RestoreTime();
    Log("Rewarded Hidden");
}

void MaxAdsManager::RestoreTime() {
    // With nothing saved, no ad has stopped the time, so a display failure leaves the game's
    // current scale alone.
    if (!timeScaleBeforeAd_) return;
    engine::Time::set_timeScale(*timeScaleBeforeAd_);
    timeScaleBeforeAd_.reset();
}

// Interstitial ads: nothing shows one yet; they keep loaded and leave the time alone.

void MaxAdsManager::OnInterstitialLoaded() {
    retryAttempt = 0;
    Log("Interstitial Loaded");
}

void MaxAdsManager::OnInterstitialLoadFailed(const engine::AdError& error) {
    ScheduleRetry(kRetryInterstitial, &MaxAdsManager::LoadInterstitial);
    LogFailure("Interstitial Load Failed", error);
}

void MaxAdsManager::OnInterstitialDisplayed() { Log("Interstitial Displayed"); }

void MaxAdsManager::OnInterstitialDisplayFailed(const engine::AdError&) {
    LoadInterstitial();
    Log("Interstitial Display Failed");
}

void MaxAdsManager::OnInterstitialHidden() {
    // The ad just shown is spent, so its replacement is requested at once.
    LoadInterstitial();
    Log("Interstitial Hidden");
}

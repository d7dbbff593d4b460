// The home scene's state holder: the wallet and levels, the perk flags, the three income boosts,
// the one-second clock, the avatar's move lock, the time scale and the presentation queue that runs
// reward, level-up and announcement screens one after another. It writes nothing to the save
// store: the save cycle copies its fields.
#pragma once

#include <array>
#include <deque>
#include <functional>

#include "Managers/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/core/Clock.h"
#include "engine/math/BigDecimal.h"

class DollPlayerController;

class HomeManager : public Singleton<HomeManager> {
public:
    static constexpr int kBoosts = 3;
    // Seconds a full boost bar stands for, by boost.
    static constexpr std::array<float, kBoosts> kBoostBarSeconds{7200.f, 4800.f, 1200.f};
    // Reported task types.
    static constexpr int kTaskEarnPence = 10;
    static constexpr int kTaskStarUp = 110;
    static constexpr int kTaskEarnCopper = 115;
    static constexpr int kTaskEarnTicket = 116;
    static constexpr int kEmpireCopper = 4;
    static constexpr int kEmpireLeaf = 5;
    static constexpr int kEmpireDiamondSpent = 6;

    int circulate = 0;  // islands left behind
    engine::BigDecimal pence;
    engine::BigDecimal copper;
    double honor = 0;
    double diamond = 0;
    double leaf = 0;
    int weaponTicket = 0;
    int adCard = 0;
    int exp = 0;
    int machinePrint = 0;
    int level = 1;
    int expAdv = 0;
    int levelAdv = 1;
    int map = 1;
    bool isVip = false;
    bool isNoAd = false;
    bool is2x = false;
    bool isExpress = false;
    std::array<bool, 3> fundPay{};
    std::array<int, 6> fundReceived{};
    std::array<float, kBoosts> bonusDurations{};  // 0 the ad boost, 1 the x2 boost, 2 the x5 boost
    float bonusRate = 1;
    float timeScale = 1;
    bool moveLock = false;
    // The island's avatar, found when the manager is created.
    engine::Ref<DollPlayerController> player;
    float timeMinite = 0;
    float timeMerchant = 0;
    // Set from the command line before any scene is built; off in a player's build.
    static inline bool debugBuild = false;
    bool isDebug = debugBuild;
    bool isReview = false;
    std::deque<std::function<void()>> tweenCallbacks;
    // The day the daily counts were last reset; a change of date against it resets them.
    engine::DateTime dailyResetDate;

    void Awake() override;
    // When the player has just left the previous island: everyone rides in on the submarine.
    void ArriveOnNewIsland();
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

    void UpdatePence(const engine::BigDecimal& delta, float delayTime = 0);
    void UpdateCopper(const engine::BigDecimal& delta, float delayTime = 0);
    void UpdateDiamond(double delta, float delayTime = 0);
    void UpdateHonor(int delta, float delayTime = 0);
    void UpdateTicket(int delta, float delayTime = 0);
    void UpdateLeaf(double delta, float delayTime = 0);
    void UpdateExp(int count, bool isShow);
    void UpdateMachinePrint();
    void UpdateBonus();
    void UpdateTime();
    // The player's combat power: the hero's boosted health and the equipped weapons.
    int GetPower() const;

    void SetTimeScale(float scale);
    void AddMoveLock() { moveLock = true; }
    void RemoveMoveLock() { moveLock = false; }

    void AddCallBack(std::function<void()> callback);
    // Runs the first queued step; nothing when the queue is empty.
    void DoCallBack();

    // The strongest running boost (2 before 1 before 0), -1 when none runs; the HUD's bar shows it.
    int ShownBoost() const;

private:
    void CheckDailyReset();
    void TickBoosts();
    void TickMerchant();
};

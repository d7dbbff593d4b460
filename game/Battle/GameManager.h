// The battle scene's clock and referee. It takes mode and map from the hand-off record, keeps the
// scene's own copies of the gems, ad cards and perk, waits for the raid, then runs the fight: a
// round timer that summons monsters in rounds and waves from the tables, the countdown of the
// timed challenges, a growing bonus for monsters that outlive the tenth wave, and the target
// queries of weapons, monsters and minions. It owns the battle's state and the time scale. Kills
// decide a win elsewhere; here only the timed modes end.
//
// The queries refill reused lists on every call and are not re-entrant: use a result at once.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "Battle/BattleMode.h"
#include "Managers/PayMeta.h"
#include "Managers/WeaponMeta.h"
#include "Managers/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Math.h"

class CharacterControl;
class EnemyController;

class GameManager : public Singleton<GameManager> {
public:
    static constexpr int kLastWave = 10;
    static constexpr int kChallengeWaves = 5;
    static constexpr float kBonusPeriod = 5.f;
    static constexpr float kBonusStep = 0.03f;
    static constexpr float kBonusCap = 2.f;
    static constexpr float kSummonLift = 0.01f;

    BattleMode mode = BattleMode::Stage;
    float timeDuration = 2;  // seconds toward the next round
    float roundTime = 2;
    int map = 1;  // the stage, or the challenge level
    int wave = 0;
    int round = 0;  // rounds started in this wave
    int penceNum = 0;  // copper pickups collected
    double diamond = 0;
    int adCard = 0;
    bool isNoAd = false;
    // Only a loaded "pay" record is written back.
    std::optional<PayMeta> payMeta;
    engine::Ref<CharacterControl> player;  // the hero, set by the hero when it starts
    BattleState state = BattleState::Waiting;
    float limitTime = 30;  // seconds left on the challenge timer
    float timeScale = 1;  // the player's speed choice, 1 or 2
    bool moveLock = true;
    bool isBattleEnd = false;  // the rows ran out: no more rounds
    bool isRevived = false;
    int monsterKilled = 0;
    bool isUndead = false;  // test switch: the hero's death is ignored
    bool isNoDmg = false;  // test switch: no unit takes damage
    bool isNoMonster = false;  // test switch: no rounds, and the fight is on at once
    float monsterBonus = 0;
    float monsterBonusTime = 0;
    std::vector<WeaponMeta> weapons;  // the hero's weapons for this battle, at most six
    std::array<int, 6> weaponList{};  // the scene's extra weapon ids, 0 for none
    std::string monsterList;  // test list: ";" monster ids summoned when the hero starts
    std::string equipList;  // test list: ";" engine kinds the hero wears

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void NotifyRaidStart();
    void NotifyRoundStart();
    void RaidUp();
    // Puts the spawn marker down; it brings the monster in after its delay.
    void SummonMonster(int monsterId, engine::Vector3 pos);
    // Engine time scale = the player's speed choice x `scale`.
    void SetTimeScale(float scale);
    void SaveData() const;
    // Every copper and heart on the ground sets off for the hero at once; chests stay.
    void CollectAllProps();

    const std::vector<EnemyController*>& GetAliveMonsters();
    EnemyController* GetRandomMonster();
    // The first `count` live monsters in the arena's order, or all of them.
    const std::vector<EnemyController*>& GetRandomMonsters(int count);
    // The hero, then the live minions monsters may hit.
    const std::vector<CharacterControl*>& GetFriendlyCharacters();
    // A random live monster without an attack bonus; the asker may be the one returned.
    EnemyController* GetUnbuffMonster();

private:
    bool IsChallenge() const { return mode != BattleMode::Stage; }
    bool IsTimed() const { return mode == BattleMode::Slime || mode == BattleMode::Duel || mode == BattleMode::Boss; }
    void TakeOverTransitionCover() const;
    void ShowCopperTotal();
    void LoadSavedCopies();
    void CountDown(float dt);
    void GiveLateWaveBonus(float dt);
    void RunRoundTimer(float dt);
    void SummonChallengeWave();
    void SummonStageRound();

    std::vector<EnemyController*> aliveMonsterList;
    std::vector<EnemyController*> firstMonsterList;
    std::vector<EnemyController*> unbuffMonsterList;
    std::vector<CharacterControl*> friendList;
};

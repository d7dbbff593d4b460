// A monster of the arena: its identity and stats from the monster table, the action state machine
// the frame drives (idle, move, attack, warn), the choice between the hero and its minions as a
// target, vision and flight, hop movement, turning, the late-wave bonus and the damage reserved by
// hits on their way to it. Monsters are pooled: a spawner takes a copy and calls Init.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Battle/CharacterControl.h"

namespace engine {
class GameObject;
class Material;
class Prefab;
}  // namespace engine

struct MonsterData;
class GameManager;
class GroundManager;

enum class ActionState : int { Idling = 0, Moving = 1, Attacking = 2, Warning = 3 };
enum class ActionType : int { Track = 0, Keep = 1, Stand = 2, Flee = 3 };

class EnemyController : public CharacterControl {
public:
    static constexpr float kRadius = 0.5f;
    static constexpr float kBigScale = 1.5f;
    static constexpr int kBossWave = 10;
    static constexpr float kAppearSeconds = 0.5f;
    static constexpr float kWarnSeconds = 1.f;
    static constexpr float kReservationSeconds = 0.7f;
    static constexpr float kFleeSight = 7.f;
    static constexpr float kFleeRest = 5.f;
    static constexpr float kFleeWall = 12.f;
    static constexpr int kSlimeId = 1;
    static constexpr int kBroodId = 19;
    static constexpr int kBroodCount = 5;
    static constexpr int kBroodSkill = 16;
    static constexpr int kMeleeReach = 2;  // a vision range up to this fights hand to hand
    static constexpr int kSummonId = 39;
    static constexpr int kSummonSkill = 11;
    static constexpr int kSummonsPerSummoner = 3;

    int monsterId = 1;
    int monsterType = 0;  // 0-1 ordinary, 2 and above big
    float moveDistance = 1;
    float moveTime = 0.15f;
    float rotateSpeed = 10;
    float actionInterval = 0.5f;
    float timeDuration = 0;
    float atkDuration = 0;
    ActionState state = ActionState::Idling;
    bool isAutoAtk = false;
    bool isWarning = false;
    bool isMoving = false;
    int skill = 0;
    std::string figure;
    float atkInterval = 0.5f;
    int visionRange = 0;
    engine::Ref<CharacterControl> target;
    ElementType elementalType = ElementType::Non;
    ActionType actionType = ActionType::Track;
    std::vector<engine::Vector3> hitPosList;
    int step = 1;
    float baseActionInterval = 0;
    float baseMoveTime = 0;
    float bossInterval = 8;
    float bossDuration = 0;
    bool isBossReady = false;
    const engine::Prefab* bullet = nullptr;
    const engine::Prefab* hitAnim = nullptr;
    engine::Vector3 fleeDir;
    float timeAtk = 0;
    float willDmg = 0;
    float willDmgTime = 0;
    std::vector<engine::Ref<engine::GameObject>> warnPlanes;
    engine::Ref<engine::GameObject> bossWarnPlane;
    float speed = 1;
    float baseSpeed = 1;
    std::vector<const engine::Prefab*> derivatives;
    bool isBoss = false;
    bool isFlee = false;
    std::array<std::shared_ptr<engine::Material>, 2> materials;
    engine::Color materialColor;
    float vfxTime = 0;
    float vfxTimeMax = 0.15f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Sets up a spawned copy as monster cfgId. A copy whose health a spawner set keeps it.
    virtual void Init(int cfgId);
    void DoAppear();
    void CheckTarget();
    // Re-picks the target and tests it against the vision range.
    bool IsTargetInVersion();
    void DoMove();
    void HandleMove();
    void HandleRotation();
    void DoIdle();
    void CheckFlee();
    void CheckStep();
    engine::Vector3 GetHitPos() const;
    void BonusWave();
    // Raises the attack and the pace bonuses and derives attack, intervals, hop time and speed.
    void AddBonus(float atkGain, float moveGain);
    void AddPreHurt(float dmg);
    void RemovePreHurt(float dmg);

    // The attacks: each leads to the warning or the hit and sets the state for it.
    void DoAttack();
    void DoBossAttack();
    // Shows the warning markers and records the points the hit will strike.
    void DoWarn(bool forBoss);
    void DoHit();
    void DoBossHit();
    // A copy of a derived monster's template at pos, with the spawner's type, health and attack,
    // set up as monster id; none when the template carries no monster.
    EnemyController* SpawnDerived(const engine::Prefab& part, engine::Vector3 pos, int type, float health, float attack,
                                  int id) const;

    // The damage hook, the kill and the death.
    void CheckHurt(float dmg, DmgSourceType source, ElementType type) override;
    void CheckDied();
    void DoDie(ElementType type, bool isCrit) override;
    void DoDestroy();
    void SummonStoneFigure();

private:
    // The death's parts: the battle's win test by mode, the win, the hero's kill streak, the split.
    bool WinsTheBattle(const GameManager& game, int alive) const;
    void Win(GameManager& game, GroundManager& ground);
    void CountKillStreak();
    void Split(const engine::Prefab& part);
    // The warning's parts: the arrow in front, the rings on the ground.
    void LayArrow(float range);
    void LayRing(engine::Vector3 point, bool isHitPos);
    void LayRingsAround(engine::Vector3 centre, int count, float range);
    void LayBlockOn(engine::Vector3 centre);
    void LayCrossAround(engine::Vector3 aim);
    // A hand-to-hand hit on the target.
    void Strike();
    // A spawner-set health keeps its stats; otherwise they come from the row and the battle.
    void TakeStats(const MonsterData& row);
    void ApplyPace();
    void Brood();
    engine::Vector3 TowardTarget() const;
    engine::Routine IdleLater();
    engine::Routine ReturnLater();
    void SetAnimSpeed(float value);
    void Trigger(const char* name);

    // What the template gave, so a reused copy starts from it and not from its last life.
    float templateMoveTime = 0.15f;
    float templateSpeed = 1;
};

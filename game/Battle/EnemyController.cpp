#include "Battle/EnemyController.h"

#include <algorithm>
#include <cmath>

#include "Battle/BuffController.h"
#include "Battle/GameManager.h"
#include "Battle/GroundManager.h"
#include "Data/CfgChallenge.h"
#include "Data/CfgMonster.h"
#include "Data/CfgReward.h"
#include "Managers/ObjectPoolManager.h"
#include "Tools/Direction.h"
#include "UI/UIManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace {

using engine::Vector3;

constexpr float kZeroLength = 0.00001f;
constexpr float kZeroFlee = 1e-10f;
constexpr float kKeepSight = 2.f;
constexpr float kTrackSight = 0.2f;
constexpr float kFleePace = 0.6f;
constexpr float kFleeHop = 0.5f;
constexpr float kFleeActionInterval = 0.15f;
constexpr float kShortRestChance = 0.3f;
constexpr float kShortRest = 0.3f;
constexpr float kLongRestMin = 2.f;
constexpr float kLongRestMax = 6.f;
constexpr float kHitLift = 0.7f;
constexpr float kWaveBonus = 0.1f;
constexpr float kBroodShare = 0.05f;
constexpr float kStepThreshold = 0.7f;
constexpr float kStepAtkBonus = 0.5f;
constexpr float kDeathSeconds = 0.5f;

Vector3 UnitOrZero(Vector3 v) {
    const float length = v.magnitude();
    return length > kZeroLength ? v / length : Vector3::zero();
}

Vector3 Ground(Vector3 v) {
    v.y = 0;
    return v;
}

bool Fighting() {
    GameManager* game = GameManager::Instance();
    return game && game->state == BattleState::Fighting;
}

// The skills whose first attack is ready at set-up and that attack while moving only with the
// target in sight.
bool AttacksInSight(int skill) { return skill < 6 || skill == 10 || skill == 11; }

// The second material of the first renderer on node, or none.
std::shared_ptr<engine::Material> SecondMaterial(engine::Transform* node) {
    auto* renderer = node ? node->gameObject()->GetComponent<engine::Renderer>() : nullptr;
    if (!renderer || renderer->sharedMaterials().size() < 2) return nullptr;
    return renderer->materials()[1];
}

}  // namespace

void EnemyController::Awake() {
    CharacterControl::Awake();
    templateMoveTime = moveTime;
    templateSpeed = speed;
    hitPosList.reserve(10);
    warnPlanes.reserve(10);
}

void EnemyController::Start() { characterType = CharacterType::Enemy; }

// A monster whose object goes with its scene leaves no stale entry behind.
void EnemyController::OnDestroy() {
    if (GroundManager* ground = GroundManager::Instance()) ground->enemyList.Remove(this);
    CharacterControl::OnDestroy();
}

void EnemyController::Init(int cfgId) {
    if (cc) cc->radius = kRadius;
    if (body) body->gameObject()->SetActive(true);
    monsterId = cfgId;
    const MonsterData* row = CfgMonster::Instance().GetRequiredData(cfgId, "EnemyController.Init");
    if (!row) {
        // Nothing to fight: the copy goes back unused.
        if (ObjectPoolManager* pool = ObjectPoolManager::Instance()) {
            pool->RecycleObj(gameObject());
        } else {
            gameObject()->SetActive(false);
        }
        return;
    }
    if (buffController) buffController->RemoveAllBuff();
    TakeStats(*row);

    actionInterval = static_cast<float>(row->interval);
    atkInterval = static_cast<float>(row->atkInterval);
    actionType = static_cast<ActionType>(row->actType - 1);
    visionRange = row->range;
    isWarning = row->isWarning;
    skill = row->skill;
    figure = row->figure;
    moveDistance = static_cast<float>(row->moveDistance);
    timeDuration = atkDuration = willDmg = willDmgTime = bossDuration = 0;
    isAutoAtk = isMoving = isBossReady = false;
    step = 1;
    state = ActionState::Idling;
    isFlee = false;
    fleeDir = Vector3::zero();
    target = nullptr;

    ApplyPace();

    if (AttacksInSight(skill)) {
        isAutoAtk = false;
        atkDuration = atkInterval;
    } else {
        isAutoAtk = true;
    }
    if (skill == 11) bossInterval = 3;
    if (skill == 18) bossInterval = 6;
    if (skill == 17) bossInterval = 4;

    GameManager* game = GameManager::Instance();
    const int wave = game ? game->wave : 0;
    isBoss = false;
    if (monsterType >= 2) {
        transform()->set_localScale(Vector3(kBigScale, kBigScale, kBigScale));
        isBoss = wave >= kBossWave;
    } else {
        transform()->set_localScale(Vector3::one());
    }
    if (monsterId == kSlimeId && body && body->childCount() > 1) {
        materials[0] = SecondMaterial(body->GetChild(0));
        materials[1] = SecondMaterial(body->GetChild(1));
        if (materials[0]) materialColor = materials[0]->color();
    }

    DoAppear();
    if (GroundManager* ground = GroundManager::Instance()) ground->enemyList.Add(this);
    if (monsterType >= 2 && Fighting()) {
        if (UIManager* hud = UIManager::Instance()) hud->ShowBossHp();
    }
    if (game && game->state == BattleState::Won) DoDie(ElementType::Non, false);
}

void EnemyController::TakeStats(const MonsterData& row) {
    if (hp > 0) return;
    GameManager* game = GameManager::Instance();
    const int wave = game ? game->wave : 0;
    const int map = game ? game->map : 1;
    const BattleMode mode = game ? game->mode : BattleMode::Stage;
    const int f = wave > 1 ? wave - 1 : 0;
    if (mode == BattleMode::Stage || mode == BattleMode::Horde) {
        const RewardData* reward = CfgReward::Instance().GetRequiredData(map, "EnemyController.Init");
        const float g = reward ? static_cast<float>(reward->grow) : 0.f;
        monsterType = row.type;
        armor = 0;
        hpMax = hp = baseHp = g * static_cast<float>(row.hpGrowth * f) + static_cast<float>(row.hpInit);
        atk = baseAtk = static_cast<float>(row.atkInit + row.atkGrowth * f * static_cast<double>(g));
    } else if (mode == BattleMode::Slime) {
        const ChallengeData* challenge = CfgChallenge::Instance().GetRequiredData(map, "EnemyController.Init");
        atk = baseAtk = 0;
        hpMax = hp = baseHp = challenge ? static_cast<float>(challenge->slime) : 0.f;
    }
}

// A reused copy starts from its template's pace, not from the bonuses of its last life.
void EnemyController::ApplyPace() {
    atkBonus = 0;
    moveBonus = 0;
    moveTime = templateMoveTime;
    speed = templateSpeed;
    baseActionInterval = actionInterval;
    baseMoveTime = moveTime;
    if (actionInterval < moveTime) {
        // A row without an interval gets a hop of no time, which moves nothing, not an endless pace.
        if (actionInterval > 0) speed = moveTime / actionInterval;
        moveTime = actionInterval;
    }
    SetAnimSpeed(speed);
    baseSpeed = speed;
}

void EnemyController::DoAppear() {
    Trigger("Born");
    if (skill == kBroodSkill) Brood();
    StartCoroutine(IdleLater());
}

engine::Routine EnemyController::IdleLater() {
    co_await engine::WaitForSeconds(kAppearSeconds);
    DoIdle();
}

void EnemyController::Brood() {
    ObjectPoolManager* pool = ObjectPoolManager::Instance();
    GroundManager* ground = GroundManager::Instance();
    if (!pool || !ground || derivatives.empty() || !derivatives[0]) return;
    for (int i = 0; i < kBroodCount; ++i) {
        engine::GameObject* copy = pool->GetObj(*derivatives[0], ground->GetRandomEmptyPos(0));
        auto* child = copy ? copy->GetComponent<EnemyController>() : nullptr;
        if (!child) continue;
        child->monsterType = 1;
        child->hpMax = child->hp = child->baseHp = hpMax * kBroodShare;
        child->atk = child->baseAtk = baseAtk;
        child->Init(kBroodId);
    }
    if (UIManager* hud = UIManager::Instance()) hud->UpdateMonsterCount(kBroodCount);
}

void EnemyController::Update() {
    if (hp < 0) return;
    const float dt = engine::Time::deltaTime();
    vfxTime += dt;
    willDmgTime += dt;
    if (willDmgTime > kReservationSeconds && willDmg > 0) {
        willDmgTime = 0;
        willDmg = 0;
    }
    if (!Fighting()) return;
    if (buffController &&
        (buffController->IsHaveBuff(BuffType::Frozen) || buffController->IsHaveBuff(BuffType::Dizzy))) {
        SetAnimSpeed(0);
        return;
    }
    SetAnimSpeed(speed);
    if (skill >= 1) {
        atkDuration += dt;
        if (skill == 11 || ((skill == 17 || skill == 18) && step == 1)) bossDuration += dt;
    }

    switch (state) {
        case ActionState::Idling:
            timeDuration += dt;
            if (actionType == ActionType::Keep) {
                if (timeDuration >= atkInterval && skill >= 1) {
                    CheckTarget();
                    DoAttack();
                } else if (timeDuration >= std::min(atkInterval, actionInterval)) {
                    DoMove();
                }
            } else if (actionType == ActionType::Flee) {
                if (IsTargetInVersion()) actionInterval = kFleeActionInterval;
                if (timeDuration >= actionInterval) DoMove();
            } else if (IsTargetInVersion()) {
                if (timeDuration >= atkInterval) DoAttack();
            } else if (timeDuration >= std::min(atkInterval, actionInterval)) {
                DoMove();
            }
            break;
        case ActionState::Moving:
            timeDuration += dt;
            if (actionType != ActionType::Flee && timeDuration >= moveTime) {
                if (isAutoAtk) {
                    if (atkDuration >= atkInterval) {
                        CheckTarget();
                        DoAttack();
                    } else {
                        DoIdle();
                    }
                } else if (IsTargetInVersion()) {
                    if (atkDuration >= atkInterval) {
                        DoAttack();
                    } else {
                        DoIdle();
                    }
                }
                if (bossDuration >= bossInterval) DoBossAttack();
            }
            if (timeDuration >= actionInterval) {
                CheckTarget();
                DoMove();
            }
            HandleMove();
            break;
        case ActionState::Attacking:
            timeDuration += dt;
            if (timeDuration >= atkInterval) {
                if (IsTargetInVersion()) {
                    DoAttack();
                } else {
                    DoMove();
                }
            } else if (anim && anim->GetCurrentAnimatorStateInfo(0).IsName("Stand")) {
                DoIdle();
            }
            break;
        case ActionState::Warning:
            SetAnimSpeed(0);
            timeDuration += dt;
            if (timeDuration >= kWarnSeconds) {
                if (isBossReady) {
                    DoBossHit();
                } else {
                    DoHit();
                }
            }
            break;
    }
    HandleRotation();
}

void EnemyController::CheckTarget() {
    GameManager* game = GameManager::Instance();
    target = game ? game->player.get() : nullptr;
    GroundManager* ground = GroundManager::Instance();
    if (!ground) return;
    const Vector3 here = transform()->position();
    float best = target ? Vector3::Distance(target->transform()->position(), here) : INFINITY;
    for (MinionController* minion : ground->minionList) {
        if (minion->hp <= 0) continue;
        if (minion->minionType != MinionType::Statue && minion->minionType != MinionType::Hurtable) continue;
        const float d = Vector3::Distance(minion->transform()->position(), here);
        if (d < best) {
            best = d;
            target = minion;
        }
    }
}

bool EnemyController::IsTargetInVersion() {
    CheckTarget();
    if (!target) return false;
    const float d = Vector3::Distance(target->transform()->position(), transform()->position());
    const float range = static_cast<float>(visionRange);
    switch (actionType) {
        case ActionType::Flee: {
            const bool seen = d <= range;
            isFlee = seen;
            visionRange = static_cast<int>(seen ? kFleeSight : kFleeRest);
            return seen;
        }
        case ActionType::Keep:
            return d <= range + kKeepSight;
        default:
            return d <= range + kTrackSight;
    }
}

Vector3 EnemyController::TowardTarget() const {
    if (!target) return Vector3::zero();
    return UnitOrZero(target->transform()->position() - transform()->position());
}

void EnemyController::DoMove() {
    state = ActionState::Moving;
    timeDuration = 0;
    if (monsterType <= 2) Trigger("Move");
    isMoving = true;
    if (actionType == ActionType::Track || actionType == ActionType::Stand) {
        dir = TowardTarget();
        return;
    }
    CheckFlee();
    if (fleeDir.sqrMagnitude() < kZeroFlee) {
        dir = IsTargetInVersion() ? Direction::GetRandomDir() : TowardTarget();
    } else {
        dir = fleeDir;
    }
    if (actionType != ActionType::Flee) return;
    actionInterval = engine::Random::value() < kShortRestChance ? kShortRest
                                                                 : engine::Random::Range(kLongRestMin, kLongRestMax);
    if (monsterId == kSlimeId && anim) anim->SetBool("isFlee", isFlee);
}

void EnemyController::HandleMove() {
    if (!isMoving || !target) return;
    const float pace = isFlee ? kFleePace : 1.f;
    const float hop = isFlee ? moveTime * kFleeHop : moveTime;
    if (cc && hop > 0) cc->Move(dir * (pace * engine::Time::deltaTime() / hop * moveDistance));
    if (timeDuration >= moveTime) isMoving = false;
}

void EnemyController::CheckFlee() {
    fleeDir = Vector3::zero();
    const Vector3 here = transform()->position();
    const float range = static_cast<float>(visionRange);
    GameManager* game = GameManager::Instance();
    if (CharacterControl* hero = game ? game->player.get() : nullptr) {
        if (Vector3::Distance(hero->transform()->position(), here) < range) fleeDir = here - hero->transform()->position();
    }
    if (GroundManager* ground = GroundManager::Instance()) {
        for (MinionController* minion : ground->minionList) {
            if (minion->hp <= 0 || minion->minionType == MinionType::Statue) continue;
            if (Vector3::Distance(minion->transform()->position(), here) < range - 1) {
                fleeDir += here - minion->transform()->position();
            }
        }
    }
    fleeDir = UnitOrZero(Ground(fleeDir));

    // Turning along a wall; only the walls on the positive sides are looked at.
    const Vector3 p = here + fleeDir * 0.5f;
    const Vector3 forward = Direction::GetNormalizedDir(0);
    const Vector3 right = Direction::GetNormalizedDir(1);
    const Vector3 back = Direction::GetNormalizedDir(2);
    const Vector3 left = Direction::GetNormalizedDir(3);
    Vector3 turn;
    if (std::abs(p.x) > std::abs(p.z)) {
        if (p.x > kFleeWall) {
            turn = fleeDir.z > 0 ? forward : back;
            if (p.z > kFleeWall) turn = -turn;
        } else if (p.z > kFleeWall) {
            turn = fleeDir.x > 0 ? right : left;
        }
    } else {
        if (p.z > kFleeWall) {
            turn = fleeDir.x > 0 ? right : left;
            if (p.x > kFleeWall) turn = -turn;
        } else if (p.x > kFleeWall) {
            turn = fleeDir.z > 0 ? forward : back;
        }
    }
    if (turn.sqrMagnitude() > 0) fleeDir = turn;
}

void EnemyController::HandleRotation() {
    if (actionType == ActionType::Stand) return;
    if (state == ActionState::Warning && skill != 3) return;
    if (!target) CheckTarget();
    Vector3 look = TowardTarget();
    if ((actionType == ActionType::Keep || actionType == ActionType::Flee) && dir.sqrMagnitude() > 0) look = dir;
    look = UnitOrZero(Ground(look));
    if (look.sqrMagnitude() == 0) return;
    transform()->set_rotation(engine::Quaternion::Slerp(transform()->rotation(), engine::Quaternion::LookRotation(look),
                                                        engine::Time::deltaTime() * rotateSpeed));
}

void EnemyController::DoIdle() {
    state = ActionState::Idling;
    if (monsterType <= 2 && anim && !anim->GetCurrentAnimatorStateInfo(0).IsName("Stand")) Trigger("Idle");
}

void EnemyController::CheckStep() {
    if (step != 0 || hp / hpMax >= kStepThreshold) return;
    if (skill == 18) {
        atkBonus += kStepAtkBonus;
        atk = baseAtk * (1 + atkBonus);
        step = 1;
    } else if (skill == 17) {
        step = 1;
    }
}

Vector3 EnemyController::GetHitPos() const {
    return monsterType > 2 ? transform()->position() : transform()->position() + Vector3(0, kHitLift, 0);
}

void EnemyController::BonusWave() {
    atkBonus += kWaveBonus;
    moveBonus += kWaveBonus;
    atk = baseAtk * (1 + atkBonus);
    const float m = 1 + moveBonus;
    actionInterval = baseActionInterval / m;
    moveTime = std::min(baseMoveTime / m, baseActionInterval / m);
    speed = m * baseSpeed;
    SetAnimSpeed(speed);
}

void EnemyController::AddPreHurt(float dmg) {
    willDmgTime = 0;
    willDmg += dmg;
}

void EnemyController::RemovePreHurt(float dmg) { willDmg = std::max(willDmg - dmg, 0.f); }

void EnemyController::DoAttack() {
    timeDuration = 0;
    atkDuration = 0;
    if (monsterType <= 2) Trigger("Attack");
    if (isWarning) {
        DoWarn(false);
    } else {
        DoHit();
    }
}

void EnemyController::DoBossAttack() {
    timeDuration = 0;
    bossDuration = 0;
    if (monsterType <= 2) Trigger("Attack");
    isBossReady = true;
    CheckTarget();
    if (skill == 17 || skill == 18) {
        DoWarn(true);
    } else {
        DoBossHit();
    }
}

void EnemyController::DoWarn(bool) {
    state = ActionState::Warning;
    hitPosList.clear();
    warnPlanes.clear();
}

void EnemyController::DoHit() {
    timeDuration = 0;
    atkDuration = 0;
    state = ActionState::Attacking;
    SetAnimSpeed(speed);
    warnPlanes.clear();
}

void EnemyController::DoBossHit() {
    timeDuration = 0;
    isBossReady = false;
    state = ActionState::Attacking;
    SetAnimSpeed(speed);
}

void EnemyController::CheckHurt(float, DmgSourceType, ElementType) { CheckStep(); }

void EnemyController::CheckDied() {}

void EnemyController::DoDie(ElementType, bool) {
    if (GroundManager* ground = GroundManager::Instance()) ground->enemyList.Remove(this);
    DoDestroy();
}

void EnemyController::DoDestroy() {
    if (buffController) buffController->RemoveAllBuff();
    if (body) body->gameObject()->SetActive(false);
    if (cc) cc->radius = 0;
    hitPosList.clear();
    warnPlanes.clear();
    StartCoroutine(ReturnLater());
}

engine::Routine EnemyController::ReturnLater() {
    co_await engine::WaitForSeconds(kDeathSeconds);
    if (ObjectPoolManager* pool = ObjectPoolManager::Instance()) {
        pool->RecycleObj(gameObject());
    } else {
        gameObject()->SetActive(false);
    }
}

void EnemyController::SummonStoneFigure() {}

void EnemyController::SetAnimSpeed(float value) {
    if (anim) anim->speed = value;
}

void EnemyController::Trigger(const char* name) {
    if (anim) anim->SetTrigger(name);
}

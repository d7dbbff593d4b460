/*
 * Runs a monster from its pooled set-up to its pooled death. Init loads the row, the stats and the
 * pace, enters the monster in the ground's enemyList and serves reused copies as well. Update then
 * drives the states idling, moving, attacking and warning with shared timers: timeDuration for the
 * current step, atkDuration and bossDuration for the cooldowns. An attack goes from DoAttack or
 * DoBossAttack, through a warning where there is one, to DoHit or DoBossHit. At the end CheckDied
 * counts the kill and may start Win, while DoDie leaves the list and DoDestroy gives the object
 * back.
 */
#include "Battle/EnemyController.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "Battle/BuffController.h"
#include "Battle/CoreStage.h"
#include "Battle/LizardBomb.h"
#include "Battle/MonsterShots.h"
#include "Battle/RangeArrow.h"
#include "Controller/CameraHomeController.h"
#include "Tools/ParticleAutoRecycle.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/DOTween.h"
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

// Compared with a squared length, so it stands for a flee vector shorter than 0.00001.
constexpr float kZeroFlee = 1e-10f;
constexpr float kKeepSight = 2.f;
constexpr float kTrackSight = 0.2f;
// Together with kFleeHop this makes a fleeing hop cover 0.6 / 0.5 = 1.2 times moveDistance.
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
constexpr float kFlashBright = 5.f;
constexpr float kFlashSeconds = 0.1f;
constexpr int kHordeKills = 60;
constexpr float kWinSlowMotion = 0.25f;
// A factor on the remaining health: a monster with 50 left is struck for 5000.
constexpr float kWinStrike = 100.f;
constexpr std::string_view kCritEffect = "Crit";
constexpr std::string_view kDieEffect = "Die";
constexpr float kCopperChance = 0.4f;
constexpr std::size_t kStreakKills = 3;
constexpr float kStreakSeconds = 1.f;
constexpr int kStreakWeapon = 35;
constexpr int kSplitSkill = 10;
constexpr int kSplitCount = 3;
constexpr float kSplitShare = 0.33f;
constexpr int kSplitMonsterId = 16;
constexpr std::string_view kRingMarker = "Range";
constexpr std::string_view kArrowMarker = "RangeArrow";
constexpr float kMarkerLift = 0.1f;
const Vector3 kArrowAt(0, kMarkerLift, 0.5f);
constexpr float kShortArrow = 4.f;
constexpr float kLongArrow = 5.f;
// The Boss challenge's block of nine rings on the target, in the order they are laid.
constexpr std::array<Vector3, 9> kBlock{Vector3(0, 0, 0),  Vector3(0, 0, 1),  Vector3(1, 0, 0),
                                        Vector3(0, 0, -1), Vector3(-1, 0, 0), Vector3(-1, 0, 1),
                                        Vector3(1, 0, 1),  Vector3(1, 0, -1), Vector3(-1, 0, -1)};

// The battle camera on the main camera, when it has one.
CameraHomeController* BattleCamera() {
    engine::Camera* camera = engine::Camera::main();
    return camera ? camera->GetComponent<CameraHomeController>() : nullptr;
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
    // A node without a renderer, or with a single material, gives null, and CheckHurt skips that
    // slot.
    auto* renderer = node ? node->gameObject()->GetComponent<engine::Renderer>() : nullptr;
    if (!renderer || renderer->sharedMaterials().size() < 2) return nullptr;
    return renderer->materials()[1];
}

}  // namespace

// Init runs again on every reuse, so the template's pace has to be kept here, before ApplyPace
// first overwrites moveTime and speed.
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

// Sets up a fresh or reused copy. The order counts: a caller may have set the type and stats
// beforehand, as SpawnDerived does; TakeStats comes before DoAppear because the brood's health is
// a share of hpMax; and the monster joins enemyList before the last line can send it away.
void EnemyController::Init(int cfgId) {
    // This and the next line undo the zero radius and the hidden body that DoDestroy left.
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
    // The row counts from 1: actType 1 becomes enum value 0.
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

    // Needs the row's actionInterval from above and leaves moveTime no longer than it.
    ApplyPace();

    if (AttacksInSight(skill)) {
        isAutoAtk = false;
        atkDuration = atkInterval;
    } else {
        // At the end of a hop these attack on the timer alone, with no range test. The timer
        // starts at 0, so the first attack waits a full atkInterval.
        isAutoAtk = true;
    }
    if (skill == 11) bossInterval = 3;
    if (skill == 18) bossInterval = 6;
    if (skill == 17) bossInterval = 4;

    GameManager* game = GameManager::Instance();
    const int wave = game ? game->wave : 0;
    isBoss = false;
    // The size goes by type alone. isBoss also needs the wave to have reached kBossWave, and
    // outside the wave challenges WinsTheBattle depends on it.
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

    // With the brood skill the offspring run their own Init in here, so they enter enemyList
    // before their parent.
    DoAppear();
    if (GroundManager* ground = GroundManager::Instance()) ground->enemyList.Add(this);
    if (monsterType >= 2 && Fighting()) {
        if (UIManager* hud = UIManager::Instance()) hud->ShowBossHp();
    }
    // A monster set up after the win still has its health, so DoDie takes its early way out.
    if (game && game->state == BattleState::Won) DoDie(ElementType::Non, false);
}

// Stats a caller has already given are kept: health above 0 ends this at once. Otherwise health
// and attack grow with the waves after the first, weighted by the map's grow. With hpInit 100,
// hpGrowth 10 and grow 1.5, wave 3 gives f = 2 and 1.5 * (10 * 2) + 100 = 130 health.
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
    // The bases are taken before the hop is shortened below, because AddBonus scales them anew and
    // picks the smaller time itself.
    baseActionInterval = actionInterval;
    baseMoveTime = moveTime;
    // A hop may not outlast its interval. With moveTime 1 and actionInterval 0.5 the hop shrinks
    // to 0.5 and speed becomes 1 / 0.5 = 2, replacing the template's value.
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

// The offspring are type 1 with a twentieth of the parent's full health: 2000 gives 100. They go
// through Init as well, so a kBroodId row with the brood skill would brood in turn if its template
// had derivatives.
void EnemyController::Brood() {
    GroundManager* ground = GroundManager::Instance();
    if (!ground || derivatives.empty() || !derivatives[0]) return;
    for (int i = 0; i < kBroodCount; ++i) {
        SpawnDerived(*derivatives[0], ground->GetRandomEmptyPos(0), 1, hpMax * kBroodShare, baseAtk, kBroodId);
    }
    // Init does not tell the HUD about newcomers, so the spawning code adds them to the count.
    if (UIManager* hud = UIManager::Instance()) hud->UpdateMonsterCount(kBroodCount);
}

// The stats have to be set before Init: TakeStats then finds health above 0 and leaves them and
// the type alone. Null means that the pool gave nothing or the object is no monster.
EnemyController* EnemyController::SpawnDerived(const engine::Prefab& part, Vector3 pos, int type, float health,
                                               float attack, int id) const {
    ObjectPoolManager* pool = ObjectPoolManager::Instance();
    engine::GameObject* object = pool ? pool->GetObj(part, pos) : nullptr;
    auto* copy = object ? object->GetComponent<EnemyController>() : nullptr;
    if (!copy) return nullptr;
    copy->monsterType = type;
    copy->hpMax = copy->hp = copy->baseHp = health;
    copy->atk = copy->baseAtk = attack;
    copy->Init(id);
    return copy;
}

// The clocks come first, then the tests that can end the frame. The flash and reservation clocks
// run on outside the fight and under a freeze, while the cooldowns and the state stand still and
// later go on from where they stopped.
void EnemyController::Update() {
    if (hp < 0) return;
    const float dt = engine::Time::deltaTime();
    vfxTime += dt;
    willDmgTime += dt;
    // AddPreHurt restarts this clock, so the reserved damage is dropped after kReservationSeconds
    // without a new reservation. Otherwise a hit that never lands would stay counted.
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
                // Keep attacks on the timer without a range test. When atkInterval is the longer
                // time, the hop comes first: with actionInterval 1 and atkInterval 3 the monster
                // moves after 1 second.
                if (timeDuration >= atkInterval && skill >= 1) {
                    CheckTarget();
                    DoAttack();
                } else if (timeDuration >= std::min(atkInterval, actionInterval)) {
                    DoMove();
                }
            } else if (actionType == ActionType::Flee) {
                // A hunter in sight cuts the rest that DoMove chose, which can be 6 seconds, to
                // 0.15.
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
            // The hop is over. DoIdle leaves timeDuration running, so the pause is measured from
            // the start of the hop, whereas DoAttack sets it to 0 and begins a new wait.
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
            // Holds even if DoIdle has just been called above: when moveTime equals
            // actionInterval, one hop follows the other without a rest.
            if (timeDuration >= actionInterval) {
                CheckTarget();
                DoMove();
            }
            HandleMove();
            break;
        case ActionState::Attacking:
            timeDuration += dt;
            // The next attack can follow from here without a pass through Idling. Until it is due,
            // the monster goes to rest once its animation is back in Stand.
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
            // Overrides the speed set earlier in this frame and so holds the pose during the
            // warning; DoHit and DoBossHit set it going again.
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

// The hero is the first choice, and a minion replaces it when strictly nearer, so a tie keeps the
// hero. Without a hero the distance starts at infinity and a valid minion at any distance beats
// it. Minions without health, or of a type other than Statue and Hurtable, are passed over.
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

// Refreshes target, so callers need not run CheckTarget first. For Flee it also sets isFlee and
// replaces visionRange for the next test, so noticing a hunter and losing it use different ranges,
// and the row's range serves just the first test with a target. The other types add slack: a range
// of 5 reaches 7 for Keep and 5.2 for the rest.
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

// Zero without a target, which HandleRotation takes as nothing to turn to.
Vector3 EnemyController::TowardTarget() const {
    if (!target) return Vector3::zero();
    return (target->transform()->position() - transform()->position()).normalized();
}

// Starts one hop: the direction is fixed here and HandleMove just follows it. Track and Stand head
// for the target. Keep and Flee run from the threats CheckFlee finds; without any they wander
// while the target is in range and close in when it is not.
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
    // The next rest: 0.3 seconds in 3 of 10 cases, otherwise between 2 and 6.
    actionInterval = engine::Random::value() < kShortRestChance ? kShortRest
                                                                 : engine::Random::Range(kLongRestMin, kLongRestMax);
    if (monsterId == kSlimeId && anim) anim->SetBool("isFlee", isFlee);
}

// Spreads moveDistance over moveTime. With distance 2, moveTime 0.5 and frames of 0.1, a frame
// moves 2 * 0.1 / 0.5 = 0.4, which makes 2 in five frames. Fleeing gives 0.6 * 2 * 0.1 / 0.25 =
// 0.48 a frame, or 2.4 in five.
void EnemyController::HandleMove() {
    if (!isMoving || !target) return;
    const float pace = isFlee ? kFleePace : 1.f;
    const float hop = isFlee ? moveTime * kFleeHop : moveTime;
    if (cc && hop > 0) cc->Move(dir * (pace * engine::Time::deltaTime() / hop * moveDistance));
    if (timeDuration >= moveTime) isMoving = false;
}

// Adds up the vectors away from the hero and from the living minions that are not statues, then
// flattens and normalises the sum. A hero 2 behind and a minion 1 to the left give (1, 0, 2), a
// flight forward and to the right. With nobody near, or threats that cancel out, the sum is zero,
// a case DoMove tests for.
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
            // A minion has to come one unit closer than the hero before it counts.
            if (Vector3::Distance(minion->transform()->position(), here) < range - 1) {
                fleeDir += here - minion->transform()->position();
            }
        }
    }
    fleeDir = Ground(fleeDir).normalized();

    // Turning along a wall; only the walls on the positive sides are looked at.
    const Vector3 p = here + fleeDir * 0.5f;
    const Vector3 forward = Direction::GetNormalizedDir(0);
    const Vector3 right = Direction::GetNormalizedDir(1);
    const Vector3 back = Direction::GetNormalizedDir(2);
    const Vector3 left = Direction::GetNormalizedDir(3);
    Vector3 turn;
    // The axis on which the monster is farther out decides first. Beyond the x wall it turns along
    // z and keeps the sign of its flight: away from the corner, (0.8, 0, 0.6) becomes forward.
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

// Stand does not turn, and a warning holds the facing, except for skill 3, which goes on following
// its target. Keep and Flee look along their hop once they have a direction, the others at the
// target.
void EnemyController::HandleRotation() {
    if (actionType == ActionType::Stand) return;
    if (state == ActionState::Warning && skill != 3) return;
    if (!target) CheckTarget();
    Vector3 look = TowardTarget();
    if ((actionType == ActionType::Keep || actionType == ActionType::Flee) && dir.sqrMagnitude() > 0) look = dir;
    look = Ground(look).normalized();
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

// Types above 2 are hit at their own origin, the others 0.7 above it.
Vector3 EnemyController::GetHitPos() const {
    return monsterType > 2 ? transform()->position() : transform()->position() + Vector3(0, kHitLift, 0);
}

void EnemyController::BonusWave() { AddBonus(kWaveBonus, kWaveBonus); }

void EnemyController::AddBonus(float atkGain, float moveGain) {
    atkBonus += atkGain;
    moveBonus += moveGain;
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

// Held at 0 because Update may have dropped the reservation before the hit arrives.
void EnemyController::RemovePreHurt(float dmg) { willDmg = std::max(willDmg - dmg, 0.f); }

// Both timers restart here and again in DoHit, so after a warning the cooldown counts from the
// hit, not from its announcement.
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

// isBossReady is set before the warning, since Update reads it at the end to choose between
// DoBossHit and DoHit. atkDuration is left alone, so the ordinary attack keeps its own cooldown.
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

// Lays the markers and puts the points to strike in hitPosList. Without a target the warning still
// runs its full time, but shows nothing.
void EnemyController::DoWarn(bool forBoss) {
    state = ActionState::Warning;
    // The markers of an earlier warning stay and fade out by themselves.
    hitPosList.clear();
    warnPlanes.clear();
    if (!target) return;
    const Vector3 aim = target->transform()->position();
    // The boss warning of skill 18 has a marker of its own, kept in bossWarnPlane instead of
    // warnPlanes, and it adds no hit position.
    if (skill == 18 && forBoss) {
        ObjectPoolManager* pool = ObjectPoolManager::Instance();
        GroundManager* ground = GroundManager::Instance();
        if (pool && ground && ground->warningBossPlane) bossWarnPlane = pool->GetObj(*ground->warningBossPlane, aim);
        return;
    }
    const GameManager* game = GameManager::Instance();
    switch (skill) {
        case 3:
        case 7:
            LayArrow(kShortArrow);
            break;
        case 4:
        case 12:
            LayArrow(kLongArrow);
            break;
        case 5:
            LayRingsAround(aim, 3, 3);
            break;
        case 13:
            LayCrossAround(aim);
            break;
        case 15:
            LayRingsAround(aim, 8, 4);
            break;
        case 17:
            if (game && game->mode == BattleMode::Boss) {
                LayBlockOn(aim);
            } else {
                LayRingsAround(aim, 15, 4);
            }
            break;
        case 18:
            LayRingsAround(aim, 10, 5);
            break;
        default:
            break;
    }
}

// On a monster scaled by 2 the marker's z scale is 0.5, which makes 2 * 0.5 = 1 in the world.
void EnemyController::LayArrow(float range) {
    ObjectPoolManager* pool = ObjectPoolManager::Instance();
    engine::GameObject* marker = pool ? pool->GetObj(std::string(kArrowMarker), transform()) : nullptr;
    if (!marker) return;
    if (auto* arrow = marker->GetComponent<RangeArrow>()) arrow->range = range;
    // Along the facing, keeping its world length on a big monster.
    marker->transform()->set_localScale(Vector3(1, 1, 1 / transform()->localScale().z));
    marker->transform()->set_localPosition(kArrowAt);
    warnPlanes.emplace_back(marker);
}

// A point without isHitPos is drawn as a warning but not struck. A struck point is stored even
// when the pool has no marker, so the attack does not depend on its drawing.
void EnemyController::LayRing(Vector3 point, bool isHitPos) {
    if (isHitPos) hitPosList.push_back(point);
    ObjectPoolManager* pool = ObjectPoolManager::Instance();
    if (engine::GameObject* marker = pool ? pool->GetObj(std::string(kRingMarker), point) : nullptr)
        warnPlanes.emplace_back(marker);
}

void EnemyController::LayRingsAround(Vector3 centre, int count, float range) {
    const GroundManager* ground = GroundManager::Instance();
    for (int i = 0; i < count; ++i) {
        const Vector3 point = ground ? ground->GetRoundRandomPos(centre, range, true) : centre;
        LayRing(point + Vector3(0, kMarkerLift, 0), true);
    }
}

// The offsets lie one unit apart, so the rings form a 3 by 3 square and give nine hit positions.
void EnemyController::LayBlockOn(Vector3 centre) {
    for (const Vector3& offset : kBlock) LayRing(centre + offset + Vector3(0, kMarkerLift, 0), true);
}

// One struck point near the target and the four rings around it that the cross beam covers.
void EnemyController::LayCrossAround(Vector3 aim) {
    const GroundManager* ground = GroundManager::Instance();
    const Vector3 centre = (ground ? ground->GetRoundRandomPos(aim, 3, true) : aim) + Vector3(0, kMarkerLift, 0);
    // This is the one entry in hitPosList, against up to five markers in warnPlanes.
    LayRing(centre, true);
    for (int way = 0; way < 4; ++way) LayRing(centre + Direction::GetNormalizedDir(way), false);
}

// Ends a warning by giving the animation its speed back. The choice between a melee strike and
// shots goes by the current visionRange, which IsTargetInVersion rewrites for Flee.
void EnemyController::DoHit() {
    timeDuration = 0;
    atkDuration = 0;
    state = ActionState::Attacking;
    SetAnimSpeed(speed);
    warnPlanes.clear();
    if (visionRange <= kMeleeReach) {
        Strike();
    } else {
        MonsterShots::Fire(*this);
    }
}

// The distance is not tested again, so a target that stepped back during the warning is still hit.
void EnemyController::Strike() {
    if (!target) return;
    target->Hurt(atk, DmgSourceType::Enemy, elementalType, 0, false);
    ObjectPoolManager* pool = ObjectPoolManager::Instance();
    if (pool && hitAnim) pool->GetObj(*hitAnim, target->transform());
}

void EnemyController::DoBossHit() {
    state = ActionState::Attacking;
    SetAnimSpeed(speed);
    isBossReady = false;
    timeDuration = 0;
    bossDuration = 0;
    MonsterShots::FireBoss(*this);
}

void EnemyController::CheckHurt(float, DmgSourceType, ElementType) {
    CheckStep();
    GameManager* game = GameManager::Instance();
    if (!game) return;
    // How many materials flash: both in the Slime challenge, the first in the Boss challenge, none
    // in the other modes.
    const int flashing = game->mode == BattleMode::Slime ? 2 : game->mode == BattleMode::Boss ? 1 : 0;
    // Hits closer together than the flash itself do not flash again.
    if (flashing == 0 || vfxTime <= vfxTimeMax) return;
    vfxTime = 0;
    const engine::Color white(kFlashBright, kFlashBright, kFlashBright, materialColor.a);
    for (int i = 0; i < flashing; ++i) {
        if (materials[static_cast<std::size_t>(i)]) materials[static_cast<std::size_t>(i)]->set_color(white);
    }
    engine::DOTween::DelayedCall(kFlashSeconds, [this, flashing] {
        for (int i = 0; i < flashing; ++i) {
            if (materials[static_cast<std::size_t>(i)]) materials[static_cast<std::size_t>(i)]->set_color(materialColor);
        }
    }).SetTarget(this);
}

// The kill is counted first because WinsTheBattle reads monsterKilled, so the 60th kill can be the
// winning one. The walk counts the living and leaves in big the last living monster of type 2 or
// more; the boss bar passes to it, or is hidden when there is none.
void EnemyController::CheckDied() {
    GameManager* game = GameManager::Instance();
    GroundManager* ground = GroundManager::Instance();
    if (!game || !ground) return;
    ++game->monsterKilled;
    int alive = 0;
    EnemyController* big = nullptr;
    for (EnemyController* other : ground->enemyList) {
        if (other->hp <= 0) continue;
        ++alive;
        if (other != this && other->monsterType > 1) big = other;
    }
    UIManager* hud = UIManager::Instance();
    if (hud) {
        if (big) {
            hud->UpdateBossHp(big->hp / big->hpMax);
        } else {
            hud->HideBossHp();
        }
    }
    // Won once: the monsters the win strikes down come through here too.
    if (game->state != BattleState::Fighting || !WinsTheBattle(*game, alive)) return;
    Win(*game, *ground);
}

// The wave challenges need three things at once: nobody alive, kChallengeWaves reached and 60
// kills, so an arena that is empty between waves wins nothing. In the other modes the death of a
// monster with isBoss set wins, however many others still live.
bool EnemyController::WinsTheBattle(const GameManager& game, int alive) const {
    switch (game.mode) {
        case BattleMode::Horde:
        case BattleMode::Slime:
            return alive == 0 && game.wave >= GameManager::kChallengeWaves && game.monsterKilled >= kHordeKills;
        default:
            return isBoss;
    }
}

namespace {

// The ending's return to normal speed, when every copper and heart on the ground flies to the hero.
void EndSlowMotionAndCollect() {
    GameManager* battle = GameManager::Instance();
    if (!battle) return;
    battle->SetTimeScale(1);
    battle->CollectAllProps();
}

}  // namespace

void EnemyController::Win(GameManager& game, GroundManager& ground) {
    if (UIManager* hud = UIManager::Instance()) hud->HideBossHp();
    if (CameraHomeController* camera = BattleCamera()) camera->WatchTarget(*transform(), 1);
    game.SetTimeScale(kWinSlowMotion);
    // Has to come before the strikes below, or a death among them could start a second ending.
    game.state = BattleState::Won;
    // Unscaled: the slow motion must not stretch the ending.
    engine::Sequence ending = engine::DOTween::Sequence().SetUpdate(true).SetTarget(&game);
    // A stage goes on to its end chest, so the pedestal rises at 3 seconds and the camera returns
    // to the hero at 4. The other modes go to the end screen at 2 seconds.
    if (game.mode == BattleMode::Stage) {
        ending.InsertCallback(2, [] {
            EndSlowMotionAndCollect();
            if (CameraHomeController* camera = BattleCamera()) camera->WatchPos(Vector3::zero(), Vector3::zero(), 1);
        });
        ending.InsertCallback(3, [] {
            GroundManager* arena = GroundManager::Instance();
            if (arena && arena->coreStage) arena->coreStage->ReShow();
        });
        ending.InsertCallback(4, [] {
            if (CameraHomeController* camera = BattleCamera()) camera->WatchPlayer(1);
        });
    } else {
        ending.InsertCallback(1, [] { EndSlowMotionAndCollect(); });
        ending.InsertCallback(1.5f, [] {
            if (CameraHomeController* camera = BattleCamera()) camera->WatchPlayer(1);
        });
        ending.InsertCallback(2, [] {
            if (UIManager* hud = UIManager::Instance()) hud->ShowEnd(1);
        });
    }
    // The monsters to strike are gathered first, so a strike cannot change enemyList while it is
    // being walked.
    std::vector<EnemyController*> rest;
    for (EnemyController* other : ground.enemyList) {
        if (other != this && other->hp > 0) rest.push_back(other);
    }
    ObjectPoolManager* pool = ObjectPoolManager::Instance();
    for (EnemyController* other : rest) {
        other->Hurt(other->hp * kWinStrike, DmgSourceType::Player, ElementType::Non, 0, false);
        if (pool) pool->GetObj(std::string(kCritEffect), other->transform());
    }
}

// A split runs while the parent is still listed, so its copies are in enemyList before the parent
// leaves, and the HUD count goes up by 3 and down by 1.
void EnemyController::DoDie(ElementType, bool) {
    GameManager* game = GameManager::Instance();
    GroundManager* ground = GroundManager::Instance();
    // Set up after the win: it leaves without a drop, a kill or a count of its own.
    if (hp > 0) {
        if (ground) ground->enemyList.Remove(this);
        DoDestroy();
        return;
    }
    if (game && ground && game->mode == BattleMode::Stage) {
        if (engine::Random::value() < kCopperChance) ground->CreateCopper(transform()->position());
        // Unlike the copper, this drop needs no roll of the dice.
        if (skill == 0 || monsterType == 2) ground->CreateHeart(transform()->position());
    }
    CountKillStreak();
    UIManager* hud = UIManager::Instance();
    // After the win nobody new comes in: the parts would only leave again and miscount the HUD.
    const bool won = game && game->state == BattleState::Won;
    if (skill == kSplitSkill && !won && !derivatives.empty() && derivatives[0]) Split(*derivatives[0]);
    for (LizardBomb* bomb : gameObject()->GetComponentsInChildren<LizardBomb>()) bomb->DoExplode();
    if (hud) hud->UpdateMonsterCount(-1);
    if (ground) ground->enemyList.Remove(this);
    DoDestroy();
}

// Three deaths within a second fire the hero's streak weapon.
void EnemyController::CountKillStreak() {
    GameManager* game = GameManager::Instance();
    CharacterControl* hero = game ? game->player.get() : nullptr;
    if (!hero) return;
    std::vector<float>& times = hero->killTimes;
    times.push_back(engine::Time::time());
    // Keeps the last three times. Deaths at 10.0, 10.4 and 10.9 span 0.9 seconds and fire; a
    // fourth at 11.2 is 0.8 after 10.4 and fires again, because firing does not empty the list.
    if (times.size() > kStreakKills) times.erase(times.begin());
    if (times.size() == kStreakKills && times.back() - times.front() < kStreakSeconds && hero->weaponController) {
        hero->weaponController->TriggerEffect(kStreakWeapon);
    }
}

// A part gets 0.33 of the parent's full health: 300 gives 99. It also takes over the parent's
// type, and with it the size that Init chooses.
void EnemyController::Split(const engine::Prefab& part) {
    for (int i = 0; i < kSplitCount; ++i) {
        EnemyController* copy = SpawnDerived(part, transform()->position() + Direction::GetRandomDir(), monsterType,
                                             kSplitShare * hpMax, baseAtk, kSplitMonsterId);
        if (copy) copy->transform()->set_rotation(transform()->rotation());
    }
    if (UIManager* hud = UIManager::Instance()) hud->UpdateMonsterCount(kSplitCount);
}

// Takes the monster out of sight at once, but hides just its body: the object stays in use until
// ReturnLater gives it back half a second later, so the pool cannot hand it out before that.
void EnemyController::DoDestroy() {
    ObjectPoolManager* pool = ObjectPoolManager::Instance();
    if (pool) {
        if (engine::GameObject* effect = pool->GetObj(std::string(kDieEffect), transform()->position())) {
            effect->transform()->set_localScale(Vector3::one() * (monsterType < 2 ? 1.f : kBigScale));
            const std::array<engine::Color, 3> colours{deadColor[0], deadColor[1], deadColor[0]};
            for (int i = 0; i < 3 && i < effect->transform()->childCount(); ++i) {
                if (auto* system = effect->transform()->GetChild(i)->gameObject()->GetComponent<engine::ParticleSystem>())
                    system->main.startColor = colours[static_cast<std::size_t>(i)];
            }
        }
    }
    if (buffController) buffController->RemoveAllBuff();
    if (body) body->gameObject()->SetActive(false);
    if (cc) cc->radius = 0;
    for (const engine::Ref<engine::GameObject>& plane : warnPlanes) {
        // Markers fade out by themselves, so one that is already inactive is left alone.
        if (!plane || !plane->activeSelf()) continue;
        if (pool) {
            pool->RecycleObj(plane.get());
        } else {
            plane->SetActive(false);
        }
    }
    hitPosList.clear();
    warnPlanes.clear();
    StartCoroutine(ReturnLater());
}

// Effects hanging on the monster go back first, so that they do not leave together with the object
// when it is recycled or deactivated.
engine::Routine EnemyController::ReturnLater() {
    co_await engine::WaitForSeconds(kDeathSeconds);
    for (ParticleAutoRecycle* effect : gameObject()->GetComponentsInChildren<ParticleAutoRecycle>()) effect->Recycle();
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

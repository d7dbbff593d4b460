#include "Battle/MonsterShots.h"

#include <array>
#include <cmath>
#include <string_view>

#include "Battle/Bullet.h"
#include "Battle/EnemyController.h"
#include "Battle/GameManager.h"
#include "Battle/GroundManager.h"
#include "Battle/Laser.h"
#include "Battle/Trap/PoisonPlane.h"
#include "Managers/ObjectPoolManager.h"
#include "Tools/Direction.h"
#include "UI/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/DOTween.h"

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kPlaneHeight = 0.01f;
constexpr float kBarrageLowMin = 2.f;
constexpr float kBarrageLowMax = 4.f;
constexpr float kBarrageDive = 10.f;
constexpr float kBarrageRise = 5.f;
// The archer's arrows turn their trail along the shot.
constexpr std::string_view kTurnedTrailFigure = "10";
constexpr int kTrailChild = 1;
constexpr std::array<Vector3, 3> kForwardFan{Vector3(0, 0, 1), Vector3(-0.7071f, 0, 0.7071f),
                                             Vector3(0.7071f, 0, 0.7071f)};

Vector3 Up(float by) { return Vector3(0, by, 0); }

Vector3 PositionOf(const EnemyController& monster) { return monster.transform()->position(); }

Vector3 TowardTarget(const EnemyController& monster) {
    if (!monster.target) return Vector3::zero();
    return (monster.target->transform()->position() - PositionOf(monster)).normalized();
}

GameObject* TakeAt(const engine::Prefab* shot, Vector3 at) {
    ObjectPoolManager* pool = ObjectPoolManager::Instance();
    return pool && shot ? pool->GetObj(*shot, at) : nullptr;
}

void Recycle(const engine::Ref<GameObject>& object) {
    ObjectPoolManager* pool = ObjectPoolManager::Instance();
    if (pool && object) pool->RecycleObj(object.get());
}

Bullet* Shoot(const engine::Prefab* shot, Vector3 at, Vector3 dir, float atk) {
    GameObject* object = TakeAt(shot, at);
    auto* bullet = object ? object->GetComponent<Bullet>() : nullptr;
    if (bullet) bullet->Init(dir, atk, false, ElementType::Non);
    return bullet;
}

void ArmBeam(GameObject* beam, float dmg) {
    if (auto* laser = beam ? beam->GetComponent<Laser>() : nullptr) laser->dmg = dmg;
}

// A beam of the monster's template at each point, with the attack the monster has now.
void BeamsOn(const engine::Prefab* beam, const std::vector<Vector3>& points, float atk) {
    for (const Vector3& point : points) ArmBeam(TakeAt(beam, point), atk);
}

// A shell of the monster's jumps to the point; on impact `land` runs with the monster (when it
// still exists) and `linger` seconds later the shell goes back to the pool. The monster's death
// does not stop it.
template <class Land>
void Lob(EnemyController& monster, Vector3 point, float height, float linger, Land land) {
    GameObject* shell = TakeAt(monster.bullet, PositionOf(monster));
    if (!shell) return;
    engine::Ref<GameObject> flying(shell);
    engine::Ref<EnemyController> owner(&monster);
    engine::DOJump(shell->transform(), point, height, 1, MonsterShots::kLobSeconds).OnComplete([=] {
        if (owner) land(*owner, point);
        engine::DOTween::DelayedCall(linger, [flying] { Recycle(flying); });
    });
}

// Beams, skills 3, 4 and 7: fired from the monster's facing at world scale 1, left where fired.
void BeamAhead(EnemyController& monster) {
    ObjectPoolManager* pool = ObjectPoolManager::Instance();
    GameObject* beam = pool && monster.bullet ? pool->GetObj(*monster.bullet, monster.transform()) : nullptr;
    if (!beam) return;
    const Vector3 scale = monster.transform()->localScale();
    beam->transform()->set_localScale(Vector3(1 / scale.x, 1 / scale.y, 1 / scale.z));
    beam->SetParent(pool->gameObject(), true);
    ArmBeam(beam, monster.atk);
}

// Skill 5: a shell to every warned point, each leaving a poison plane.
void LobPoison(EnemyController& monster) {
    for (const Vector3& point : monster.hitPosList) {
        Lob(monster, point, MonsterShots::kLobHeight, MonsterShots::kShellLinger, [](EnemyController& owner, Vector3 at) {
            if (owner.derivatives.empty()) return;
            GameObject* plane = TakeAt(owner.derivatives[0], Vector3(at.x, kPlaneHeight, at.z));
            if (!plane) return;
            plane->transform()->set_rotation(engine::Quaternion::identity());
            if (auto* poison = plane->GetComponent<PoisonPlane>()) poison->poisonAtk = owner.atk;
        });
    }
}

// Skill 6: another monster without an attack bonus (or the caster) gains armour, attack and pace.
void Empower(EnemyController& monster) {
    GameManager* game = GameManager::Instance();
    EnemyController* other = game ? game->GetUnbuffMonster() : nullptr;
    if (!other) return;
    other->AddArmor(monster.hp);
    other->AddBonus(MonsterShots::kEmpowerAtk, MonsterShots::kEmpowerMove);
    ObjectPoolManager* pool = ObjectPoolManager::Instance();
    if (pool && monster.hitAnim) pool->GetObj(*monster.hitAnim, other->transform());
}

// Skill 8: one bullet at the target.
void Aimed(EnemyController& monster) {
    const Vector3 d = TowardTarget(monster);
    Bullet* bullet = Shoot(monster.bullet, PositionOf(monster), d, monster.atk);
    if (!bullet || std::string_view(monster.figure).substr(0, monster.figure.find('_')) != kTurnedTrailFigure) return;
    engine::Transform* shot = bullet->transform();
    if (shot->childCount() <= kTrailChild) return;
    auto* trail = shot->GetChild(kTrailChild)->gameObject()->GetComponent<engine::ParticleSystem>();
    if (!trail) return;
    const float angle = Vector3::Angle(d, Vector3::forward()) * engine::Mathf::Deg2Rad;
    trail->main.startRotationY = d.x > 0 ? angle : -angle;
}

// Skill 9: an effect, and armour for every other live monster nearer than 2.
void ArmourAura(EnemyController& monster) {
    TakeAt(monster.bullet, PositionOf(monster));
    GroundManager* ground = GroundManager::Instance();
    if (!ground) return;
    const Vector3 here = PositionOf(monster);
    for (EnemyController* other : ground->enemyList) {
        if (other == &monster || other->hp <= 0) continue;
        if (Vector3::Distance(other->transform()->position(), here) < MonsterShots::kAuraReach)
            other->AddArmor(MonsterShots::kAuraShare * monster.hp);
    }
}

// Skill 12: a bullet along the facing; a big monster's flies faster by its scale.
void FacingShot(EnemyController& monster) {
    engine::Transform* body = monster.transform();
    const Vector3 s = body->TransformPoint(Vector3::forward()) - body->position();
    Shoot(monster.bullet, body->position() + Up(MonsterShots::kShotLift), s, monster.atk);
}

// Skill 13: the cross beam on the warned centre.
void CrossBeam(EnemyController& monster) {
    if (monster.hitPosList.empty()) return;
    ArmBeam(TakeAt(monster.bullet, monster.hitPosList[0]), monster.atk);
}

void Ways(EnemyController& monster, Vector3 from, int ways) {
    for (int way = 0; way < ways; ++way) Shoot(monster.bullet, from, Direction::GetNormalizedDir(way), monster.atk);
}

// Skill 15: eight shells, 0.02 s apart, that dive onto the warned points and burst in beams.
void Barrage(EnemyController& monster) {
    const std::size_t shells = std::min<std::size_t>(MonsterShots::kBarrageShells, monster.hitPosList.size());
    engine::Ref<EnemyController> owner(&monster);
    for (std::size_t index = 0; index < shells; ++index) {
        const Vector3 point = monster.hitPosList[index];
        engine::DOTween::DelayedCall(static_cast<float>(index) * MonsterShots::kBarrageStagger, [owner, point] {
            if (!owner) return;
            const Vector3 from = PositionOf(*owner);
            GameObject* shell = TakeAt(owner->bullet, from);
            if (!shell) return;
            engine::Transform* body = shell->transform();
            const engine::Quaternion end = engine::Quaternion::FromToRotation(Vector3::up(), point - Up(kBarrageDive) - from);
            body->set_rotation(engine::Quaternion::FromToRotation(Vector3::up(), point + Up(kBarrageRise) - from));
            engine::Ref<GameObject> flying(shell);
            engine::DORotate(body, end.eulerAngles(), MonsterShots::kLobSeconds);
            engine::DOJump(body, point, engine::Random::Range(kBarrageLowMin, kBarrageLowMax), 1, MonsterShots::kLobSeconds)
                .OnComplete([owner, flying, point] {
                    if (owner) ArmBeam(TakeAt(owner->hitAnim, point), owner->atk);
                    engine::DOTween::DelayedCall(MonsterShots::kBarrageLinger, [flying] { Recycle(flying); });
                });
        });
    }
}

// Skill 16: three bullets, at the target and 3 to either side of it.
void Fan(EnemyController& monster) {
    if (!monster.target) return;
    const Vector3 from = PositionOf(monster);
    const Vector3 aim = monster.target->transform()->position();
    const Vector3 d = TowardTarget(monster);
    const Vector3 side = Vector3::Cross(d, Vector3::up()).normalized();
    for (const Vector3& dir : {d, (aim + side * MonsterShots::kFanSpread - from).normalized(),
                               (aim - side * MonsterShots::kFanSpread - from).normalized()})
        Shoot(monster.bullet, from, dir, monster.atk);
}

// Skill 17: eight ways, or the forward fan of the biggest; it does not aim at the warned rings.
void Volley(EnemyController& monster) {
    const Vector3 from = PositionOf(monster) + Up(MonsterShots::kShotLift);
    if (monster.monsterType <= 2) {
        Ways(monster, from, 8);
        return;
    }
    for (const Vector3& dir : kForwardFan) Shoot(monster.bullet, from, dir, monster.atk);
}

// Skill 18: a shell to every warned point, bursting in a beam.
void LobBeams(EnemyController& monster) {
    for (const Vector3& point : monster.hitPosList) {
        Lob(monster, point, MonsterShots::kLobHeight, MonsterShots::kShellLinger, [](EnemyController& owner, Vector3 at) {
            ArmBeam(TakeAt(owner.hitAnim, at), owner.atk);
        });
    }
}

// Skill 11: one more id-39 monster while there are fewer than three per summoner.
void Summon(EnemyController& monster) {
    GroundManager* ground = GroundManager::Instance();
    if (!ground || monster.derivatives.empty() || !monster.derivatives[0]) return;
    int summons = 0;
    int summoners = 0;
    for (const EnemyController* other : ground->enemyList) {
        if (other->monsterId == EnemyController::kSummonId) ++summons;
        if (other->skill == EnemyController::kSummonSkill) ++summoners;
    }
    if (summons >= EnemyController::kSummonsPerSummoner * summoners) return;
    if (!monster.SpawnDerived(*monster.derivatives[0], PositionOf(monster) + Direction::GetRandomDir(),
                              monster.monsterType, monster.hpMax, monster.baseAtk, EnemyController::kSummonId))
        return;
    if (UIManager* hud = UIManager::Instance()) hud->UpdateMonsterCount(1);
}

// Skill 18's boss hit: the falling object where the big marker lay. It is a pooled copy: a fresh
// one every time would pile up in the pool once it has returned there.
void DropOnMarker(EnemyController& monster) {
    GameObject* marker = monster.bossWarnPlane.get();
    monster.bossWarnPlane = nullptr;
    if (!marker) return;
    if (!monster.derivatives.empty()) {
        if (GameObject* fall = TakeAt(monster.derivatives[0], marker->transform()->position())) {
            fall->transform()->set_rotation(engine::Quaternion::identity());
            ArmBeam(fall, monster.atk);
        }
    }
    Recycle(engine::Ref<GameObject>(marker));
}

}  // namespace

void MonsterShots::Fire(EnemyController& monster) {
    switch (monster.skill) {
        case 3:
        case 4:
        case 7:
            BeamAhead(monster);
            break;
        case 5:
            LobPoison(monster);
            break;
        case 6:
            Empower(monster);
            break;
        case 8:
            Aimed(monster);
            break;
        case 9:
            ArmourAura(monster);
            break;
        case 12:
            FacingShot(monster);
            break;
        case 13:
            CrossBeam(monster);
            break;
        case 14:
            Ways(monster, monster.GetHitPos(), 4);
            break;
        case 15:
            Barrage(monster);
            break;
        case 16:
            Fan(monster);
            break;
        case 17:
            Volley(monster);
            break;
        case 18:
            LobBeams(monster);
            break;
        default:
            break;
    }
}

void MonsterShots::FireBoss(EnemyController& monster) {
    switch (monster.skill) {
        case 11:
            Summon(monster);
            break;
        case 17:
            BeamsOn(monster.hitAnim, monster.hitPosList, monster.atk);
            break;
        case 18:
            DropOnMarker(monster);
            break;
        default:
            break;
    }
}

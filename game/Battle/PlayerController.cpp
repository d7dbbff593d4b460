/*
 * Runs the hero in battle: builds its stats, walks and turns it from stick or keyboard, heals it
 * over time and handles bumping into monsters. Start sets up stats and equipment and schedules
 * Init, which finds the animated model and prepares the weapons; Update does nothing until Init
 * has set anim. Each Update then goes from healing through attacking and Walk to Turn. They share
 * dir: Walk writes it, while Turn and the walk animation read it.
 */
#include "Battle/PlayerController.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Battle/BuffController.h"
#include "Battle/ClothController.h"
#include "Battle/EnemyController.h"
#include "Battle/EquipController.h"
#include "Battle/GameManager.h"
#include "Battle/GroundManager.h"
#include "Battle/GunnerController.h"
#include "Battle/WeaponController.h"
#include "Battle/Weapon.h"
#include "Managers/FabManager.h"
#include "Managers/ObjectPoolManager.h"
#include "UI/Joystick.h"
#include "UI/UIManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/DOTween.h"

namespace {

using engine::Vector3;

// Compared with a squared length, so it is the same threshold as kZeroLength: 0.00001 squared is
// 1e-10.
constexpr float kStill = 1e-10f;
constexpr float kZeroLength = 0.00001f;
constexpr std::array<int, 5> kSummoningWeapons{39, 41, 43, 45, 49};

// Calls `use` with every ";" entry above 0.
template <class Use>
void ForEachId(std::string_view list, Use&& use) {
    // Empty and non-numeric entries come out of atoi as 0 and are skipped: "12;;7" calls use with
    // 12 and then 7. Each entry is copied into a string because atoi needs a terminating null,
    // which a view does not promise.
    while (!list.empty()) {
        const std::size_t sep = list.find(';');
        const int id = std::atoi(std::string(list.substr(0, sep)).c_str());
        if (id > 0) use(id);
        if (sep == std::string_view::npos) break;
        list.remove_prefix(sep + 1);
    }
}

Vector3 Flat(Vector3 v) {
    v.y = 0;
    return v.magnitude() <= kZeroLength ? Vector3::zero() : v.normalized();
}

bool HasBuff(const CharacterControl& unit, BuffType type) {
    return unit.buffController && unit.buffController->IsHaveBuff(type);
}

}  // namespace

void PlayerController::Awake() {
    CharacterControl::Awake();
    equipController = GetComponent<EquipController>();
    clothController = GetComponent<ClothController>();
    gunnerController = GetComponent<GunnerController>();
}

WeaponController* PlayerController::Rack() const { return GetComponent<WeaponController>(); }

void PlayerController::Start() {
    characterType = CharacterType::Player;
    if (rangeCircle) rangeCircle->set_localScale(Vector3(kRingStart, kRingStart, kRingStart));
    GameManager* game = GameManager::Instance();
    if (game) game->player = this;
    // BuildStats assigns hp, hpMax and atk outright, so it has to come before the equipment; run
    // later, it would wipe out changes made to them.
    BuildStats();
    if (equipController) equipController->InitInPlay();
    RefreshHeroBar();
    RunTestLists();
    // Both delays may outlive the hero, so each callback tests this reference before use. The
    // second delay starts only when the first ends, and the move lock stays on until then.
    engine::Ref<PlayerController> self(this);
    engine::DOTween::DelayedCall(kTransportDelay, [self] {
        if (!self) return;
        if (ObjectPoolManager* pool = ObjectPoolManager::Instance()) pool->GetObj("Transport", self->transform()->position());
        engine::DOTween::DelayedCall(kInitDelay, [self] {
            if (!self) return;
            if (GameManager* battle = GameManager::Instance()) battle->moveLock = false;
            self->Init();
        }).SetTarget(self.get());
    }).SetTarget(this);
}

void PlayerController::BuildStats() {
    if (clothController) clothController->InitPlayer();
    if (const HeroData* row = CfgHero::Instance().GetRequiredData(kHeroRow, "hero stats")) heroData = *row;
    const FabManager* record = FabManager::Instance();
    const std::array<float, 2> tech = record ? record->techValues : std::array<float, 2>{};
    const std::array<float, 2> partner = record ? record->partnerValues : std::array<float, 2>{};
    const int clothAtk = clothController ? clothController->atk : 0;
    const int clothHp = clothController ? clothController->hp : 0;
    const float clothAtkBonus = clothController ? clothController->atkBonus : 0.f;
    const float clothHpBonus = clothController ? clothController->hpBonus : 0.f;
    // Flat values are summed first and the percentage bonuses are added together, not compounded:
    // tech 10, hero 100, cloth 20 with bonuses 0.1 and 0.2 give 130 * 1.3 = 169.
    baseAtk = (tech[0] + static_cast<float>(heroData.atk + clothAtk)) * (1 + clothAtkBonus + partner[0]);
    baseHp = (tech[1] + static_cast<float>(heroData.hp + clothHp)) * (1 + clothHpBonus + partner[1]);
    const GameManager* game = GameManager::Instance();
    // Scaling baseHp itself, before it is copied to hpMax and hp, makes later health bonuses in
    // CalculateHp build on the duel value too.
    if (game && game->mode == BattleMode::Duel) baseHp *= kDuelHealth;
    hpMax = hp = baseHp;
    atk = baseAtk;
    defBonus = clothController ? clothController->defend : 0.f;
}

void PlayerController::RunTestLists() {
    GameManager* game = GameManager::Instance();
    if (!game) return;
    if (const GroundManager* ground = GroundManager::Instance()) {
        ForEachId(game->monsterList, [&](int id) { game->SummonMonster(id, ground->GetRandomEmptyPos(0)); });
    }
    if (equipController) ForEachId(game->equipList, [&](int id) { equipController->AddEquip(id, 1, 1); });
}

// Expects the model as the first child of the first child. Without a "Fire/Gun" node the shots
// start from the model itself, and the weapons are set up even when no model is found.
void PlayerController::Init() {
    engine::GameObject* holder = gameObject()->GetChild(0);
    engine::GameObject* model = holder ? holder->GetChild(0) : nullptr;
    if (model) {
        model->SetActive(true);
        anim = model->GetComponent<engine::Animator>();
        if (gunnerController) {
            engine::GameObject* fire = model->Find("Fire/Gun");
            gunnerController->weaponNode = fire ? fire->transform() : model->transform();
        }
    }
    if (WeaponController* rack = Rack()) rack->InitWeapons();
}

void PlayerController::Update() {
    if (!anim) return;
    const GameManager* game = GameManager::Instance();
    const bool fighting = game && game->state == BattleState::Fighting;
    // Healing comes before the Frozen and Dizzy check, so a hero who cannot act still recovers.
    // The amount is a share of hpMax: 0.02 of 500 heals 10 per period.
    if (recovery > 0 && fighting) {
        recoveryTime += engine::Time::deltaTime();
        if (recoveryTime >= kRecoveryPeriod) {
            Heal(hpMax * recovery);
            recoveryTime = 0;
        }
    }
    if (HasBuff(*this, BuffType::Frozen) || HasBuff(*this, BuffType::Dizzy)) return;
    if (fighting && gunnerController) gunnerController->HandleAttack();
    Walk();
    Turn();
    isMoving = dir.sqrMagnitude() >= kStill;
    anim->SetBool("IsMove", isMoving);
}

// The arena camera looks straight north, so the stick maps onto the ground as it is.
void PlayerController::Walk() {
    const GameManager* game = GameManager::Instance();
    if (!game) return;
    // Relies on the order of BattleState: once the fight is past Fighting, only Stage mode still
    // lets the hero walk. Clearing dir also ends the walk animation.
    if ((game->state > BattleState::Fighting && game->mode != BattleMode::Stage) || game->moveLock) {
        dir = Vector3::zero();
        return;
    }
    if (HasBuff(*this, BuffType::Stick)) return;
    const float h = joystick ? joystick->Horizontal() : 0.f;
    const float v = joystick ? joystick->Vertical() : 0.f;
    // The keyboard is read only when the stick is exactly at rest. A stick inside the dead zone
    // stops the hero instead of handing over to the keys; kDeadZone is compared with the squared
    // length.
    if (h != 0 || v != 0) {
        horizontalMove = h;
        verticalMove = v;
        dir = Vector3(h, 0, v);
        if (dir.sqrMagnitude() < kDeadZone) dir = Vector3::zero();
    } else {
        dir = Vector3(engine::Input::GetAxis("Horizontal"), 0, engine::Input::GetAxis("Vertical"));
    }
    // The input gives only a direction, so a half-tilted stick walks at full speed and a diagonal
    // is no faster.
    dir = dir.magnitude() <= kZeroLength ? Vector3::zero() : dir.normalized();
    const Vector3 step = dir * (engine::Time::deltaTime() * speed);
    if (cc) {
        cc->Move(step);
    } else {
        transform()->set_position(transform()->position() + step);
    }
    // Clamping follows both ways of moving, so the position ends inside the arena whether or not a
    // character controller took the step.
    if (const GroundManager* ground = GroundManager::Instance()) {
        Vector3 pos = transform()->position();
        pos.x = std::clamp(pos.x, -static_cast<float>(ground->width), static_cast<float>(ground->width));
        pos.z = std::clamp(pos.z, -static_cast<float>(ground->height), static_cast<float>(ground->height));
        transform()->set_position(pos);
    }
    CheckMove();
}

// Measures unbroken walking. It is reached only at the end of Walk, so frames in which Walk
// returns early or is not called leave the duration as it was.
void PlayerController::CheckMove() {
    if (dir.sqrMagnitude() == 0) {
        moveDuration = 0;
        return;
    }
    moveDuration += engine::Time::deltaTime();
    // The longer time is tested first, since the other test would also be true then and hide it.
    // The duration is not reset here, so the trigger repeats each frame while the walk goes on.
    if (moveDuration >= kSteadyWalk) {
        if (weaponController) weaponController->TriggerEffect(kSteadyWalkWeapon);
    } else if (moveDuration >= kHintHidden) {
        UIManager* hud = UIManager::Instance();
        if (hud && hud->fingerSlide && hud->fingerSlide->activeSelf()) hud->fingerSlide->SetActive(false);
    }
}

void PlayerController::Turn() {
    const GameManager* game = GameManager::Instance();
    const bool fighting = game && game->state == BattleState::Fighting;
    const bool gunTurns = gunnerController && (gunnerController->enemyAtking || gunnerController->isLock);
    // While the gunner is attacking or locked on, the walking direction must not pull the body
    // round.
    if (fighting && gunTurns) return;
    Vector3 facing = Flat(dir);
    // Standing still, the hero turns toward its own forward, which spares LookRotation a zero
    // vector.
    if (facing.sqrMagnitude() == 0) facing = transform()->forward();
    const engine::Quaternion to = engine::Quaternion::LookRotation(facing);
    // Each frame covers a fraction of the remaining angle, so the turn slows as it closes in: 0.02
    // s at rotateSpeed 10 covers about a fifth.
    transform()->set_rotation(
        engine::Quaternion::Slerp(transform()->rotation(), to, engine::Time::deltaTime() * rotateSpeed));
}

// Runs after the frame's movement and puts the hero back on the ground plane, undoing height
// gained from sliding over colliders.
void PlayerController::LateUpdate() {
    Vector3 pos = transform()->position();
    pos.y = 0;
    transform()->set_position(pos);
}

void PlayerController::OnControllerColliderHit(const engine::ControllerColliderHit& hit) {
    if (!hit.rigidbody || hit.rigidbody->isKinematic || !hit.gameObject) return;
    EnemyController* enemy = hit.gameObject->GetComponent<EnemyController>();
    if (!enemy) return;
    // Monsters that do not stand still are shoved along the ground; standing ones stay put, and of
    // those only kStingingMonster hurts on contact.
    if (enemy->actionType != ActionType::Stand) {
        if (enemy->cc) enemy->cc->Move(Flat(hit.moveDirection) * pushPower);
        return;
    }
    if (enemy->monsterId != kStingingMonster) return;
    const float now = engine::Time::time();
    // Contact is reported again while the hero keeps pushing, so the monster's own attack time
    // limits the stings: with an interval of 1, a sting at 5.0 allows the next only after 6.0.
    if (now - enemy->timeAtk <= enemy->atkInterval) return;
    Hurt(enemy->atk, DmgSourceType::Enemy, ElementType::Non, 0, false);
    if (ObjectPoolManager* pool = ObjectPoolManager::Instance(); pool && enemy->hitAnim) {
        pool->GetObj(*enemy->hitAnim, transform());
    }
    enemy->timeAtk = now;
}

void PlayerController::CheckHurt(float dmg, DmgSourceType /*source*/, ElementType /*type*/) {
    if (weaponController) weaponController->TriggerEffect(kHurtWeapon);
    hurtRaid += dmg;
}

void PlayerController::DoDie(ElementType /*type*/, bool /*isCrit*/) {
    // The effect is a separate pooled object, so it goes on playing after the hero is switched
    // off.
    if (ObjectPoolManager* pool = ObjectPoolManager::Instance()) pool->GetObj("Die", transform()->position());
    gameObject()->SetActive(false);
}

// Changes add up and always apply to baseAtk: with base 100, +0.2 and then +0.3 give 150, not 156.
// A negative delta takes a bonus back. atk is updated before the rack is told.
void PlayerController::UpdateAtk(float delta) {
    atkBonus += delta;
    atk = baseAtk * (1 + atkBonus);
    if (WeaponController* rack = Rack()) rack->UpdateAtk();
}

void PlayerController::CalculateHp() {
    // Only the difference from the current maximum is applied, so repeating the call with an
    // unchanged bonus adds nothing. With baseHp 100, hpBonus 0.2, hpMax 100 and hp 50, the result
    // is 120 and 70.
    const float gained = baseHp * (1 + hpBonus) - hpMax;
    hpMax += gained;
    if (gained > 0) hp += gained;
}

void PlayerController::NotifyStart() {
    const GameManager* game = GameManager::Instance();
    const float wait = game && game->mode != BattleMode::Stage ? 1.f : 0.f;
    engine::Ref<PlayerController> self(this);
    engine::DOTween::DelayedCall(wait, [self] {
        if (!self || !self->rangeCircle) return;
        // The ring's parent is switched on first so that its growth to the hero's range can be
        // seen.
        if (engine::Transform* parent = self->rangeCircle->parent()) parent->gameObject()->SetActive(true);
        const float range = static_cast<float>(self->heroData.range);
        engine::DOScale(self->rangeCircle.get(), Vector3(range, range, range), kRingGrow);
    }).SetTarget(this);
    if (WeaponController* rack = Rack()) {
        // Going by id on the outside calls CheckAdd in the order of kSummoningWeapons, not of the
        // rack, and reaches each copy of a weapon. This happens at once, without the ring's wait.
        for (int id : kSummoningWeapons) {
            for (Weapon* weapon : rack->weaponList) {
                if (weapon->cfgId == id) weapon->CheckAdd();
            }
        }
    }
}

void PlayerController::OnDestroy() {
    CharacterControl::OnDestroy();
    killTimes.clear();
}

/*
 * Update drives an attack cycle: cool-down, target search, cast, then return to rest.
 * CheckAndAttack fills targetList and casts at each choice; the clip's "DoTarget" event later
 * reads that same list and sends the shots, so the list must survive until the event. Outside
 * duels a cast by the hero's side also reserves its damage on the monster, which FindNearest takes
 * into account, and the end of the shot's flight gives that amount back. Because tweens can
 * outlast both the weapon and its target, their callbacks hold Refs and test them before use.
 */
#include "Battle/Weapon.h"

#include <algorithm>

#include "Battle/BuffController.h"
#include "Battle/ClothController.h"
#include "Battle/EnemyController.h"
#include "Battle/GameManager.h"
#include "Battle/GroundManager.h"
#include "Battle/WeaponController.h"
#include "Data/CfgWeapon.h"
#include "Managers/AudioManager.h"
#include "Managers/ObjectPoolManager.h"
#include "Managers/WeaponManager.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/DOTween.h"

namespace {

using engine::Vector3;

// CheckAndAttack matches the weapon ids among these numbers against cfgId to decide how many shots
// a cast makes; the others are the shot counts, chances and gaps that go with them.
constexpr int kTripleShot = 4;
constexpr int kTripleShotToo = 23;
constexpr int kLuckyTriple = 24;
constexpr int kBurst = 40;
constexpr int kBurstShots = 6;
constexpr int kEveryone = 8;
constexpr int kEveryoneToo = 29;
constexpr int kEcho = 10;
constexpr float kEchoChance = 0.3f;
constexpr float kEchoGap = 0.1f;
constexpr int kEchoes = 3;
constexpr int kTriple = 3;
constexpr float kLuckyLow = 0.15f;
constexpr float kLuckyHigh = 0.3f;
constexpr int kLuckyStars = 3;
constexpr float kBulletHeight = 0.8f;
const Vector3 kSlotShift(0, -0.5f, 0.7f);

bool IsDuel() {
    const GameManager* game = GameManager::Instance();
    return game && game->mode == BattleMode::Duel;
}

// A missing unit, or one without a buff controller, counts as not stunned.
bool Stunned(const CharacterControl* unit) {
    return unit && unit->buffController &&
           (unit->buffController->IsHaveBuff(BuffType::Frozen) || unit->buffController->IsHaveBuff(BuffType::Dizzy));
}

const GearBonuses* GearOf(const CharacterControl* unit) {
    const ClothController* cloth = unit ? unit->GetComponent<ClothController>() : nullptr;
    return cloth ? &cloth->bonuses() : nullptr;
}

}  // namespace

void Weapon::Awake() {
    // The attack clip reaches DoTarget through this subscription; without it a cast would play its
    // animation and send nothing.
    engine::AnimationEvents::Subscribe(this, "DoTarget", &Weapon::DoTarget);
    targetList.reserve(kTargetCapacity);
}

void Weapon::OnDestroy() {
    targetList.clear();
    buffList.clear();
}

void Weapon::Init(const WeaponMeta& data, int idx, CharacterControl* ow) {
    meta = data;
    cfgId = data.cfgId;
    level = data.level;
    star = WeaponManager::GetStar(level);
    owner = ow;
    index = idx;
    isNPC = ow && ow->IsMonster();
    transform()->set_localScale(Vector3(kScale, kScale, kScale));
    weaponController = ow ? ow->GetComponent<WeaponController>() : nullptr;
    // If the table has no row for the id, type, range, cd, repel and tags keep the values they
    // had.
    if (const WeaponData* row = CfgWeapon::Instance().GetRequiredData(cfgId, "weapon set-up")) {
        type = static_cast<ElementType>(row->type);
        range = static_cast<float>(row->range);
        cd = static_cast<float>(row->cd);
        repel = static_cast<float>(row->repel);
        tags = row->tag;
    }
    atkRate = CfgWeapon::Instance().GetAtk(cfgId, level);
    // The owner's attack is added on top of the weapon's own, and only the weapon's part is scaled
    // by atkBonus later. UpdateAtk has the same split, so atkRate must stay free of the owner's
    // share.
    atk = atkRate + (ow ? ow->atk : 0.f);
    time = 0;
    anim = GetComponent<engine::Animator>();
    if (engine::GameObject* model = gameObject()->GetChild(0)) {
        if (engine::GameObject* point = model->GetChild(0)) bulletPoint = point->transform();
    }
    CheckAdd();
    // The index counts from 1 and is clamped to the rack: 1 gives slot 11, 6 gives 17, and an
    // index of 9 also gives 17.
    posIndex = WeaponController::kSlotOrder[std::clamp(index, 1, WeaponController::kRack) - 1];
    if (weaponController && weaponController->restPoint) {
        transform()->SetParent(weaponController->restPoint.get(), false);
        if (engine::Transform* slot = weaponController->weaponSlots[posIndex].get()) {
            transform()->set_localPosition(slot->localPosition() + kSlotShift);
        }
    }
    Hibernate();
}

float Weapon::GetCdRate() const {
    // Bonuses add up instead of multiplying: own 0.1, owner 0.2, tag 0.05 and element 0.15 make
    // 1.5. Without an owner only the weapon's own bonus counts.
    float rate = 1 + cdBonus;
    if (!owner) return rate;
    rate += owner->atkSpeedBonus;
    if (const GearBonuses* gear = GearOf(owner.get())) {
        // Tags count from 1, so tag 1 reads tagSpeeds[0]; a tag outside the range adds nothing.
        if (tags >= 1 && tags <= GearBonuses::kTags) rate += gear->tagSpeeds[tags - 1];
        rate += gear->elementSpeeds[static_cast<int>(type)];
    }
    return rate;
}

void Weapon::Update() {
    if (anim) {
        const engine::AnimatorStateInfo state = anim->GetCurrentAnimatorStateInfo(0);
        // This stands before the stun check, so a weapon whose owner is stunned in mid-attack
        // still goes back to rest.
        if (state.IsName("Attack") && state.normalizedTime > kBackAt) BackFollow();
    }
    // A stun stops all that follows, including the cool-down and the effect timers, which resume
    // where they stood.
    if (Stunned(owner.get())) return;
    if (!targetList.empty() && targetList.front()) FaceFlat(*targetList.front());
    const GameManager* game = GameManager::Instance();
    if (!game || (game->state != BattleState::Fighting && game->state != BattleState::Won)) return;
    const float dt = engine::Time::deltaTime();
    if (!isReady) {
        time += dt;
        // The rate shortens the wait: a cd of 2 at rate 1.25 is ready after 1.6 seconds.
        if (time >= cd / GetCdRate()) {
            isReady = true;
            time = 0;
        }
    }
    // isReady falls only when CheckAndAttack finds a target, so a ready weapon with nobody in
    // range searches again on each frame and fires as soon as someone comes near.
    if (isReady) CheckAndAttack();
    if (effectTimeMax > 0) {
        effectDuration += dt;
        if (effectDuration >= effectTimeMax) {
            TriggerCdEffect();
            effectDuration = 0;
        }
    }
    if (buffDuration > 0) {
        buffDuration -= dt;
        if (buffDuration <= 0) TriggerBuffEnd();
    }
    if (exTimeMax > 0) {
        exDuration += dt;
        if (exDuration >= exTimeMax) {
            TriggerExEffect();
            exDuration = 0;
        }
    }
    spiritTime += dt;
}

CharacterControl* Weapon::FindNearest(bool skipChosen) const {
    if (!owner) return nullptr;
    // The reach is measured from the owner, not from the weapon, and has one unit added: range 5
    // with a bonus of 0.2 reaches 7.
    const float reach = range * (1 + owner->atkRangeBonus) + 1;
    const Vector3 from = owner->transform()->position();
    float best = kSearchStart;
    CharacterControl* found = nullptr;
    const auto consider = [&](CharacterControl* candidate, float reserved) {
        // A monster whose reserved damage already covers its hp is left out, so shots are not
        // wasted on it: with 100 hp and 100 reserved it is skipped, with 99 reserved it can still
        // be chosen.
        if (candidate->hp <= 0 || candidate->hp <= reserved) return;
        if (skipChosen && std::any_of(targetList.begin(), targetList.end(),
                                      [&](const engine::Ref<CharacterControl>& t) { return t.get() == candidate; })) {
            return;
        }
        const float distance = (candidate->transform()->position() - from).magnitude();
        // Both comparisons are strict, so of two candidates at the same distance the one earlier
        // in the list wins, and one exactly at the reach is out.
        if (distance < best && distance < reach) {
            best = distance;
            found = candidate;
        }
    };
    // The friendly side has no reservations, hence the 0; monsters bring their willDmg.
    if (isNPC) {
        if (GameManager* game = GameManager::Instance()) {
            for (CharacterControl* friendly : game->GetFriendlyCharacters()) consider(friendly, 0);
        }
    } else if (const GroundManager* ground = GroundManager::Instance()) {
        for (EnemyController* monster : ground->enemyList) consider(monster, monster->willDmg);
    }
    return found;
}

void Weapon::CheckAndAttack() {
    targetList.clear();
    atkCount = 1;
    if (cfgId == kTripleShot || cfgId == kTripleShotToo) {
        atkCount = kTriple;
    } else if (cfgId == kLuckyTriple) {
        if (engine::Random::value() < (star < kLuckyStars ? kLuckyLow : kLuckyHigh)) atkCount = kTriple;
    } else if (cfgId == kBurst) {
        atkCount = kBurstShots;
    } else if (cfgId == kEveryone || cfgId == kEveryoneToo) {
        GameManager* game = GameManager::Instance();
        const GroundManager* ground = GroundManager::Instance();
        atkCount = isNPC ? (game ? static_cast<int>(game->GetFriendlyCharacters().size()) : 0)
                         : (ground ? static_cast<int>(ground->enemyList.size()) : 0);
        if (atkCount == 0) return;
    }
    for (int i = 0; i < atkCount; ++i) {
        // The burst may choose the same target again, and each cast reserves damage before the
        // next search. At 40 damage a monster with 100 hp takes three shots (120 reserved), and
        // the fourth looks for another. Other weapons skip those already chosen, so with fewer
        // targets than shots the remaining rounds find none.
        CharacterControl* target = FindNearest(cfgId != kBurst);
        if (!target) continue;
        targetList.emplace_back(target);
        if (cfgId == kEcho && engine::Random::value() < kEchoChance) {
            engine::Ref<Weapon> self(this);
            engine::Ref<CharacterControl> prey(target);
            for (int echo = 0; echo < kEchoes; ++echo) {
                // The casts come after 0, 0.1 and 0.2 seconds, all at the target chosen now. The
                // target or the weapon may be gone by then, so both are held as Refs and checked.
                engine::DOTween::DelayedCall(kEchoGap * echo, [self, prey] {
                    if (self && prey) self->CastToEnemy(prey.get());
                }).SetTarget(this);
            }
        } else {
            CastToEnemy(target);
        }
    }
    if (!targetList.empty()) isReady = false;
}

void Weapon::CastToEnemy(CharacterControl* enemy) {
    if (!enemy) return;
    // Marks the weapon as out of rest, which is what lets BackFollow act once for this cast.
    restState = 1;
    FaceFlat(*enemy);
    const float cycle = cd / GetCdRate();
    if (anim) {
        anim->SetTrigger("Attack");
        const float clip = anim->GetCurrentAnimatorStateInfo(0).length;
        // A clip longer than the cool-down is sped up to fit: 1 second of clip in a cycle of 0.5
        // plays at speed 2. Shorter clips keep normal speed, and a cycle of zero is kept out of
        // the division.
        anim->speed = clip > cycle && cycle > 0 ? clip / cycle : 1.f;
    }
    preAtk = atk * (1 + extraBonus);
    if (Reserves() && enemy->monster) enemy->monster->AddPreHurt(preAtk);
    if (weaponController && !weaponController->atkClips.empty()) {
        if (AudioManager* audio = AudioManager::Instance()) {
            const auto& clips = weaponController->atkClips;
            audio->PlaySound(clips[engine::Random::Range(0, static_cast<int>(clips.size()))]);
        }
    }
}

void Weapon::DoTarget() {
    if (cfgId == kBurst) {
        TriggerExEffect();
        return;
    }
    // The loop walks a copy, so a change to targetList while shots are being sent cannot
    // invalidate it.
    for (const engine::Ref<CharacterControl>& target : std::vector<engine::Ref<CharacterControl>>(targetList)) {
        if (target) DoTargetTrigger(target.get());
    }
}

void Weapon::DoTargetTrigger(CharacterControl* enemy) {
    const Vector3 aim = enemy->monster ? enemy->monster->GetHitPos()
                                       : enemy->transform()->position() + Vector3(0, kBulletHeight, 0);
    const Vector3 from = bulletPoint ? bulletPoint->position() : transform()->position();
    // Flight time grows with distance at 0.0625 seconds per unit, so a target 8 units away is hit
    // after half a second.
    const float flight = (aim - from).magnitude() * kFlightPerUnit;
    // The amount is fixed here because another cast may change preAtk while the shot flies, and
    // the release must match what was reserved.
    const float reserved = preAtk;
    engine::Ref<Weapon> self(this);
    engine::Ref<CharacterControl> prey(enemy);
    ObjectPoolManager* pool = ObjectPoolManager::Instance();
    engine::GameObject* shot = pool && bullet ? pool->GetObj(*bullet, from) : nullptr;
    if (!shot) {
        // With no pool or no shot object the hit still lands after the same flight time, just
        // without anything to see.
        engine::DOTween::DelayedCall(flight, [self, prey, reserved] {
            if (!self) return;
            if (prey) self->DoHit(prey.get());
            self->ReleaseOn(prey.get(), reserved);
        }).SetTarget(this);
        return;
    }
    shot->transform()->LookAt(aim);
    engine::Ref<engine::GameObject> flying(shot);
    engine::DOMove(shot->transform(), aim, flight)
        .OnComplete([self, prey] {
            if (self && prey) self->DoHit(prey.get());
        })
        .OnKill([pool, flying, self, prey, reserved] {
            if (flying) pool->RecycleObj(flying.get());
            if (self) self->ReleaseOn(prey.get(), reserved);
        });
}

void Weapon::DoHit(CharacterControl* enemy) {
    // Another shot may have killed the target during the flight.
    if (!enemy || enemy->hp <= 0) return;
    // The damage is worked out on landing, so a bonus gained during the flight counts here,
    // although the reservation was made with the older figure.
    enemy->Hurt(atk * (1 + extraBonus), isNPC ? DmgSourceType::Enemy : DmgSourceType::Player, type, 0, false);
    if (ObjectPoolManager* pool = ObjectPoolManager::Instance(); pool && hitAnim) pool->GetObj(*hitAnim, enemy->transform());
    if (enemy->hp > 0 && owner) enemy->DoRepel(owner->transform()->position(), repel);
}

void Weapon::ReleaseOn(CharacterControl* enemy, float reserved) const {
    // The same conditions as in CastToEnemy apply, so nothing is taken back that was not reserved.
    // A target that has gone needs no release.
    if (enemy && enemy->monster && Reserves()) enemy->monster->RemovePreHurt(reserved);
}

void Weapon::BackFollow() {
    // Update calls this on each frame past 90% of the clip; Hibernate sets restState to -1, so
    // only the first call acts.
    if (restState <= 0) return;
    // From here the list holds just the unit to face until the next attack. The "DoTarget" event
    // must come earlier in the clip, or it would shoot at this new choice.
    targetList.clear();
    if (CharacterControl* next = FindNearest(false)) targetList.emplace_back(next);
    Hibernate();
}

void Weapon::Hibernate() {
    restState = -1;
    if (anim) {
        anim->SetTrigger("Idle");
        anim->speed = 1;
    }
    transform()->set_localRotation(engine::Quaternion::identity());
}

void Weapon::UpdateAtk(float bonus) {
    atkBonus += bonus;
    // The bonus adds to those given before: with atkRate 50, a total bonus of 0.2 and an owner's
    // attack of 30 the result is 90. A call with 0 only takes in a changed owner's attack.
    atk = (1 + atkBonus) * atkRate + (owner ? owner->atk : 0.f);
}

bool Weapon::Reserves() const { return !isNPC && !IsDuel(); }

void Weapon::FaceFlat(const CharacterControl& target) {
    Vector3 at = target.transform()->position();
    // Using the weapon's own height keeps it level. If both then stand on the same point there is
    // no direction to look in, so the turn is skipped.
    at.y = transform()->position().y;
    if ((at - transform()->position()).sqrMagnitude() > 0) transform()->LookAt(at);
}

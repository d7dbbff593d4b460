/*
 * Runs two attack loops of the same shape, one on monsters and one on the cage: check the target,
 * lock, turn, fire a beam, and apply the hit when its flight time is over. The lock covers the
 * turn and a short pause after it, so shots start one at a time, though several beams may be in
 * the air. Delayed steps hold Refs and test them again, since gun or target can vanish meanwhile.
 * HandleAttack adds the frame time itself and so expects one call per frame.
 */
#include "Battle/GunnerController.h"

#include "Battle/CharacterControl.h"
#include "Battle/EnemyController.h"
#include "Battle/GroundManager.h"
#include "Home/Cage.h"
#include "Home/DollPlayerController.h"
#include "Managers/AudioManager.h"
#include "Managers/ObjectPoolManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/DOTween.h"

namespace {

// Drops the height so that a gun standing on the ground turns level and does not tilt toward tall
// or raised targets.
engine::Vector3 Grounded(engine::Vector3 at) { return engine::Vector3(at.x, 0, at.z); }

}  // namespace

void GunnerController::Start() {
    if (const HeroData* row = CfgHero::Instance().GetRequiredData(kHeroRow, "hero gun")) heroData = *row;
    // A table range of 5 reaches 6. If the row is missing, heroData keeps its defaults and the
    // range follows from those.
    range = static_cast<float>(heroData.range) * kRangeFactor;
}

CharacterControl* GunnerController::Carrier() const { return GetComponent<CharacterControl>(); }

void GunnerController::HandleAttack() {
    if (enemyAtking) {
        const EnemyController* target = enemyAtking.get();
        const float distance = (target->transform()->position() - transform()->position()).magnitude();
        // A monster whose hp is already covered by reserved damage is let go too: with 10 hp and
        // 10 in willDmg, another shot would be wasted.
        if (target->hp <= 0 || target->willDmg >= target->hp || distance > range) enemyAtking = nullptr;
    }
    atkTime += engine::Time::deltaTime();
    // With a cd of 1 the choice comes once atkTime reaches 0.7. CheckAndAttack resets the time
    // only when it finds a target, so without one it searches again on the next call.
    if (atkTime >= static_cast<float>(heroData.cd) - kEarlyChoice) CheckAndAttack();
}

void GunnerController::CheckAndAttack() {
    CharacterControl* carrier = Carrier();
    if (!anim && carrier) anim = carrier->anim;
    // A target that is still held skips the search, so a nearer monster does not draw the gun away
    // from it.
    EnemyController* target = enemyAtking.get();
    if (!target) {
        // Starting from kSearchRange makes the smaller of it and range the real limit of the
        // search.
        float best = CharacterControl::kSearchRange;
        if (const GroundManager* ground = GroundManager::Instance()) {
            for (EnemyController* monster : ground->enemyList) {
                if (monster->hp <= 0 || monster->hp <= monster->willDmg) continue;
                const float distance = (monster->transform()->position() - transform()->position()).magnitude();
                if (distance < range && distance < best) {
                    best = distance;
                    target = monster;
                }
            }
        }
    }
    if (anim) anim->SetBool("IsAttack", target != nullptr);
    if (!target) return;
    atkTime = 0;
    CastToEnemy(target);
}

void GunnerController::CastToEnemy(EnemyController* enemy) {
    if (!enemy || isLock) return;
    isLock = true;
    engine::Ref<EnemyController> victim(enemy);
    engine::Ref<GunnerController> self(this);
    engine::Transform* body = transform();
    engine::DOLookAt(body, Grounded(enemy->transform()->position()), kTurnSeconds).SetTarget(this);
    engine::DOTween::DelayedCall(kTurnSeconds, [self, victim] {
        if (!self) return;
        GunnerController& gun = *self;
        // The unlock is scheduled before the victim is tested. If it came after, a monster gone
        // during the turn would leave the gun locked for good.
        engine::DOTween::DelayedCall(kUnlockSeconds, [self] {
            if (self) self->isLock = false;
        }).SetTarget(self.get());
        if (!victim) return;
        CharacterControl* carrier = gun.Carrier();
        // The tween aimed at where the monster stood when the turn began; this corrects for its
        // movement since.
        gun.transform()->LookAt(Grounded(victim->transform()->position()));
        // Types above 2 are aimed at their own position, the others kBeamHeight above it.
        const engine::Vector3 aim = victim->monsterType > 2
                                        ? victim->transform()->position()
                                        : victim->transform()->position() + engine::Vector3(0, kBeamHeight, 0);
        const float flight = gun.FireBeam(aim);
        gun.enemyAtking = victim;
        // The damage is fixed at firing, so Land releases exactly the amount reserved here even if
        // the carrier's atk changes during the flight.
        const float dmg = carrier ? carrier->atk : 0.f;
        victim->AddPreHurt(dmg);
        engine::DOTween::DelayedCall(flight, [self, victim, dmg] {
            if (self) self->Land(victim.get(), dmg);
        }).SetTarget(self.get());
    }).SetTarget(this);
}

// The reservation made when firing ends when the beam lands, so it never holds back other weapons.
void GunnerController::Land(EnemyController* enemy, float dmg) {
    if (!enemy) return;
    enemy->RemovePreHurt(dmg);
    // Something else may have killed the monster while the beam was on its way.
    if (enemy->hp <= 0) return;
    enemy->Hurt(dmg, DmgSourceType::Player, static_cast<ElementType>(heroData.element), 0, false);
    if (ObjectPoolManager* pool = ObjectPoolManager::Instance(); pool && wheatTemplate) {
        pool->GetObj(*wheatTemplate, enemy->transform());
    }
    if (enemy->hp > 0) {
        // Only a survivor is knocked back. A kill clears the target, but only if it is still this
        // monster, since the gun may have moved on to another.
        enemy->DoRepel(Grounded(transform()->position()), static_cast<float>(heroData.repel));
    } else if (enemyAtking.get() == enemy) {
        enemyAtking = nullptr;
    }
}

float GunnerController::FireBeam(engine::Vector3 aim) {
    const engine::Vector3 muzzle = weaponNode ? weaponNode->position() : transform()->position();
    // A target 12 units away is hit after 0.5 s. The time is returned even when no beam can be
    // shown, so the damage does not depend on the visual.
    const float flight = (aim - muzzle).magnitude() / kBeamSpeed;
    ObjectPoolManager* pool = ObjectPoolManager::Instance();
    if (!pool || !lazer) return flight;
    engine::GameObject* beam = pool->GetObj(*lazer, muzzle);
    beam->transform()->LookAt(aim);
    engine::Ref<engine::GameObject> shot(beam);
    // Not tied to the gun with SetTarget, unlike the other delayed calls, so ending the gun's
    // tweens does not stop the beam from going back to the pool.
    engine::DOTween::DelayedCall(flight, [pool, shot] {
        if (shot) pool->RecycleObj(shot.get());
    });
    return flight;
}

void GunnerController::HandleAttackCage() {
    // The lock alone sets the pace here, about 0.4 s per shot; the hero's cooldown is not
    // consulted.
    if (!isLock && cage) AttackCage();
}

void GunnerController::AttackCage() {
    if (!anim) {
        // At home the animator comes from the avatar, not from a CharacterControl.
        if (const auto* avatar = GetComponent<DollPlayerController>()) anim = avatar->anim;
    }
    if (!cage) return;
    const float distance = (cage->transform()->position() - transform()->position()).magnitude();
    if (distance > range) {
        if (anim) anim->SetBool("IsGather", false);
        return;
    }
    atkTime = 0;
    if (anim) anim->SetBool("IsGather", true);
    CastToCage();
}

void GunnerController::CastToCage() {
    if (!cage || isLock) return;
    isLock = true;
    if (AudioManager* audio = AudioManager::Instance(); audio && atkClip) audio->PlaySound(atkClip);
    // The shot keeps its own Ref, so LandOnCage can compare the cage it was fired at with the
    // current one.
    const engine::Ref<Cage> target = cage;
    const engine::Ref<GunnerController> self(this);
    engine::DOLookAt(transform(), Grounded(target->transform()->position()), kTurnSeconds).SetTarget(this);
    engine::DOTween::DelayedCall(kTurnSeconds, [self, target] {
        if (!self) return;
        engine::DOTween::DelayedCall(kUnlockSeconds, [self] {
            if (self) self->isLock = false;
        }).SetTarget(self.get());
        if (!target) return;
        const float flight = self->FireBeam(target->transform()->position() + engine::Vector3(0, kBeamHeight, 0));
        engine::DOTween::DelayedCall(flight, [self, target] {
            if (self) self->LandOnCage(target.get());
        }).SetTarget(self.get());
    }).SetTarget(this);
}

// Beams still in flight when the cage breaks find it gone and do nothing.
void GunnerController::LandOnCage(Cage* target) {
    if (!target || cage.get() != target || target->hp <= 0) return;
    // Each beam takes one point whatever the hero's attack, so a cage with 5 hp needs five hits.
    --target->hp;
    if (ObjectPoolManager* pool = ObjectPoolManager::Instance(); pool && wheatTemplate) {
        pool->GetObj(*wheatTemplate, target->transform());
    }
    if (target->hp > 0) return;
    target->DoDie();
    if (anim) anim->SetBool("IsGather", false);
    // Clearing the cage stops HandleAttackCage and makes later beams fail the check above.
    cage = nullptr;
}

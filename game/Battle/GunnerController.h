// The hero's basic gun: it keeps the nearest monster that still needs damage as its target, turns
// its carrier to it and fires a beam that hurts and knocks the monster back when it arrives. The
// home avatar carries one too, switched on after a won stage to break that stage's cage.
#pragma once

#include "Data/CfgHero.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector3.h"

namespace engine {
class Animator;
class Prefab;
class Transform;
}  // namespace engine

class Cage;
class CharacterControl;
class EnemyController;

class GunnerController : public engine::Behaviour {
public:
    static constexpr int kHeroRow = 1;
    static constexpr float kRangeFactor = 1.2f;
    static constexpr float kEarlyChoice = 0.3f;  // the target is chosen this long before the cooldown ends
    static constexpr float kTurnSeconds = 0.3f;
    static constexpr float kUnlockSeconds = 0.1f;
    static constexpr float kBeamSpeed = 24.f;
    static constexpr float kBeamHeight = 0.8f;

    float atkTime = 0;
    HeroData heroData;
    engine::Ref<EnemyController> enemyAtking;
    const engine::Prefab* lazer = nullptr;
    engine::Ref<engine::Transform> weaponNode;
    const engine::Prefab* wheatTemplate = nullptr;
    float range = 0;
    engine::Ref<engine::Animator> anim;
    bool isLock = false;
    engine::Ref<Cage> cage;  // the cage to break at home, or none
    engine::AudioClipPtr atkClip;  // a shot at the cage

    void Start() override;
    void HandleAttack();
    void CheckAndAttack();
    void CastToEnemy(EnemyController* enemy);
    // The island step: a shot at the cage whenever the last one is done.
    void HandleAttackCage();
    void AttackCage();
    void CastToCage();

private:
    CharacterControl* Carrier() const;
    void Land(EnemyController* enemy, float dmg);
    // A pooled beam from the muzzle to `aim`; returns its flight time.
    float FireBeam(engine::Vector3 aim);
    void LandOnCage(Cage* target);
};

// The hero's basic gun: it keeps the nearest monster that still needs damage as its target, turns
// its carrier to it and fires a beam that hurts and knocks the monster back when it arrives.
#pragma once

#include "Data/CfgHero.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Prefab;
class Transform;
}  // namespace engine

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

    void Start() override;
    void HandleAttack();
    void CheckAndAttack();
    void CastToEnemy(EnemyController* enemy);

private:
    CharacterControl* Carrier() const;
    void Land(EnemyController* enemy, float dmg);
};

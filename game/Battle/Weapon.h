// One automatic weapon floating by its owner: its numbers from the weapon table and its level, the
// cool-down, the nearest valid target in range, the attack clip whose "DoTarget" event sends the
// shots, the shots' flight and hit, the return to rest, and the damage it reserves on monsters.
#pragma once

#include <set>
#include <vector>

#include "Battle/ElementType.h"
#include "Managers/WeaponMeta.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Prefab;
class Transform;
}  // namespace engine

class CharacterControl;
class Elf;
class EnemyController;
class WeaponController;

class Weapon : public engine::Behaviour {
public:
    static constexpr float kScale = 1.8f;
    static constexpr float kSearchStart = 999.f;
    static constexpr float kBackAt = 0.9f;  // of the attack clip
    static constexpr float kFlightPerUnit = 0.25f * 0.25f;
    static constexpr int kTargetCapacity = 50;

    int cfgId = 0;
    ElementType type = ElementType::Non;
    int level = 0;
    int star = 0;
    float atkRate = 0;
    float atk = 0;
    float range = 0;
    float cd = 0;
    float repel = 0;
    int index = 0;
    int tags = 0;
    const engine::Prefab* bullet = nullptr;
    const engine::Prefab* hitAnim = nullptr;
    std::vector<const engine::Prefab*> effectAnims;
    float effectTimeMax = 0;
    float effectDuration = 0;
    float buffTimeMax = 0;
    float buffDuration = 0;
    float exTimeMax = 0;
    float exDuration = 0;
    float time = 0;
    bool isReady = false;
    std::vector<engine::Ref<CharacterControl>> targetList;
    engine::Ref<CharacterControl> owner;
    int atkCount = 0;
    float extraBonus = 0;
    float cdBonus = 0;
    float atkBonus = 0;
    float critBonus = 0;
    int counter = 0;
    int restState = -1;
    int posIndex = 0;
    engine::Ref<engine::Animator> anim;
    engine::Ref<WeaponController> weaponController;
    std::set<int> buffList;
    engine::Ref<engine::Transform> bulletPoint;
    float preAtk = 0;
    std::vector<const engine::Prefab*> derivatives;
    WeaponMeta meta;
    float spiritTime = 0;
    bool isNPC = false;
    std::vector<engine::Ref<Elf>> elfList;  // its spirits in flight

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void Init(const WeaponMeta& data, int idx, CharacterControl* ow);
    float GetCdRate() const;
    void CheckAndAttack();
    void CastToEnemy(CharacterControl* enemy);
    void DoTarget();
    void DoTargetTrigger(CharacterControl* enemy);
    void BackFollow();
    void Hibernate();
    void UpdateAtk(float bonus);
    void ResetTime() { effectDuration = 0; }

    // The weapon's special effects; each weapon's own come with the effect set.
    void CheckAdd() {}
    void TriggerCdEffect() {}
    void TriggerBuffEnd() {}
    void TriggerExEffect() {}
    void SummonSpiritRig(bool /*isFirst*/) {}
    // A shot that lands: the weapon's hit on the target.
    void DoHit(CharacterControl* enemy);

    // The nearest target of the weapon's side within range, skipping those in targetList when
    // asked; none when nothing qualifies.
    CharacterControl* FindNearest(bool skipChosen) const;

private:
    bool Reserves() const;
    void FaceFlat(const CharacterControl& target);
    void ReleaseOn(CharacterControl* enemy, float reserved) const;
};

// The base of every battle unit (the hero, the monsters, the minions): health, armour, attack and
// the combat bonuses, and the one damage routine every hit of a battle goes through, with healing,
// armour gain, revival, area effects, the nearest-monster searches, knock-back and the delayed
// death. The kinds add their own reaction and death through CheckHurt and DoDie; everything else
// is shared and chosen by the unit's kind.
#pragma once

#include <array>
#include <vector>

#include "Battle/BuffType.h"
#include "Battle/CharacterType.h"
#include "Battle/DmgSourceType.h"
#include "Battle/ElementType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/math/Math.h"

namespace engine {
class Animator;
class CharacterController;
class GameObject;
class Prefab;
class Transform;
}  // namespace engine

class BuffController;
class CharacterControl;
class EnemyController;

// What the damage, heal and buff steps ask of the weapon rack a unit carries itself (the hero, its
// ink clone, the duel opponent). The rack component implements it.
class UnitWeapons : public engine::Behaviour {
public:
    // Weapon id is in the rack at 5 stars or more.
    virtual bool IsInEffective(int id) const = 0;
    // The stars of weapon id, 0 when it is not in the rack.
    virtual int GetStar(int id) const = 0;
    virtual float GetAtk(int id) const = 0;
    virtual void SetCounter(int id, int counter) = 0;
    virtual void TriggerEffect(int id) = 0;
    // Restarts the weapon's effect timer.
    virtual void ResetTime(int id) = 0;
    // The weapon's effect template at index, or none.
    virtual const engine::Prefab* GetEffect(int id, int index) const = 0;
};

// Where a unit's floating numbers go; the battle's numbers register themselves here. Types of
// ShowHurt: 0 health, 1 armour, -1 a miss.
class UnitNumbers {
public:
    virtual ~UnitNumbers() = default;
    virtual void ShowHurt(int health, CharacterControl* unit, int type, bool isMonster, int stage) = 0;
    virtual void ShowProp(int type, int count, CharacterControl* unit) = 0;

    static UnitNumbers* Instance() { return instance; }
    static void Register(UnitNumbers* numbers) { instance = numbers; }
    static void Unregister(UnitNumbers* numbers) {
        if (instance == numbers) instance = nullptr;
    }

private:
    static inline UnitNumbers* instance = nullptr;
};

class CharacterControl : public engine::Behaviour {
public:
    static constexpr float kSearchRange = 99.f;
    static constexpr float kWordGap = 0.1f;
    static constexpr float kEffectSeconds = 1.f;

    float hpMax = 0;
    float hp = 0;
    float atk = 0;
    float armor = 0;
    engine::Ref<BuffController> buffController;
    CharacterType characterType = CharacterType::Player;
    engine::Ref<engine::CharacterController> cc;
    engine::Ref<engine::Animator> anim;
    engine::Vector3 dir;
    engine::Ref<EnemyController> monster;
    engine::Ref<UnitWeapons> weaponController;
    engine::Ref<engine::Transform> body;
    float baseHp = 0;
    float baseAtk = 0;
    float atkBonus = 0;
    float hpBonus = 0;
    float defBonus = 0;
    float dodge = 0;
    float crit = 0;
    float atkSpeedBonus = 0;
    float atkRangeBonus = 0;
    float moveBonus = 0;
    float recovery = 0;
    std::array<float, 4> elementBonus{};
    float moveDuration = 0;
    float wordTime = 0;
    std::array<engine::Color, 2> deadColor{engine::Color::white(), engine::Color::white()};
    engine::Ref<engine::Transform> vfxPoint;
    std::vector<EnemyController*> nearMonsterList;
    std::vector<float> killTimes;  // the hero's: game times of the last three monster deaths

    // The creation set-up: the unit's own parts. A kind that extends it runs the base first.
    void Awake() override;
    void OnDestroy() override;

    // The kind: a monster when a monster component sits on the object, the hero when it is the
    // battle's hero, otherwise a minion.
    bool IsHero() const;
    bool IsMonster() const;

    void Hurt(float dmg, DmgSourceType source, ElementType type, float bonus, bool isCrit);
    void Heal(float heal);
    void AddArmor(float add);
    void AddHpMax(float add);
    void Revive();
    // An area effect around this unit. target 1: the other side; 0: this unit's side; anything
    // else: the friendly characters. Returns how many units it reached.
    int Splash(float dmg, int target, ElementType type, float range, BuffType bfType, int bfCount, int exEffect);
    EnemyController* GetNearestMonster();
    // The unit's own reused list, refilled by the next call.
    std::vector<EnemyController*>& GetNearestMonsters(int count);
    void DoRepel(const engine::Vector3& startPos, float power);
    // Runs the kind's death one frame later.
    void Die(ElementType type, bool isCrit);
    // Reserves this unit's next floating-number slot; the delay in seconds.
    float DoWord();
    void CheckHpChanged();

    // A pooled effect, just taken, goes back to the pool a moment later.
    static void ShowForAMoment(engine::GameObject* effect);

    // The kind's hit reaction, after the damage is taken.
    virtual void CheckHurt(float dmg, DmgSourceType source, ElementType type);
    // The kind's death.
    virtual void DoDie(ElementType type, bool isCrit);

protected:
    bool HasEffective(int weaponId) const;
    // The HUD's health bar of the hero, when this unit is the hero.
    void RefreshHeroBar();

private:
    engine::Routine DieLater(ElementType type, bool isCrit);
    void HeroDefeat();
    void ShowHurt(int health, int type, bool isMonster, int stage);
    void StrikeWithBolts(float heal);
};

// A battle character's weapon rack: builds its weapons from the battle's equipped list (or the
// duel opponent's challenge row), hangs them at the slot markers, knows which ids were equipped
// at five stars or more, forwards effect events to the weapon of an id, and lets the weapons'
// rest point trail behind a walking hero.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "Battle/CharacterControl.h"
#include "Managers/WeaponMeta.h"

namespace engine {
class AudioClip;
class Prefab;
class Transform;
}  // namespace engine

class PlayerController;
class Weapon;

class WeaponController : public UnitWeapons {
public:
    static constexpr int kSlots = 24;
    static constexpr int kRack = 6;
    static constexpr std::array<int, kRack> kSlotOrder{11, 13, 9, 15, 7, 17};
    static constexpr int kEffectiveStars = 4;  // above this a weapon's special effect is on
    static constexpr int kSnowmanWeapon = 25;
    static constexpr float kRestNear = -0.7f;
    static constexpr float kRestFar = -1.3f;
    static constexpr float kRestCatchUp = 1.5f;
    static constexpr float kRestFallBack = 5.f;

    engine::Ref<engine::Transform> weaponPoint;
    engine::Ref<engine::Transform> restPoint;
    engine::Ref<CharacterControl> owner;
    std::vector<Weapon*> weaponList;
    std::vector<int> effectList;
    std::array<engine::Ref<engine::Transform>, kSlots> weaponSlots{};
    std::vector<const engine::Prefab*> weaponTemplates;  // id n at n - 1
    engine::Ref<PlayerController> player;
    std::vector<std::shared_ptr<const engine::AudioClip>> atkClips;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void InitWeapons();
    void InitNPCWeapons();
    // Unknown ids have no template and add nothing.
    Weapon* AddWeapon(const WeaponMeta& data);
    Weapon* GetWeapon(int cfgId) const;
    void UpdateAtk();
    float GetAPS() const;
    engine::Vector3 GetSlotPos(int id) const;

    bool IsInEffective(int id) const override;
    int GetStar(int id) const override;
    float GetAtk(int id) const override;
    void SetCounter(int id, int counter) override;
    void TriggerEffect(int id) override;
    void ResetTime(int id) override;
    const engine::Prefab* GetEffect(int id, int index) const override;
};

// The weapons at home: the collection, its cards and levels, and the six equip slots. It lives
// across scene changes, so the battles read the slots and a return home finds them unchanged.
#pragma once

#include <array>
#include <vector>

#include "Managers/Singleton.h"
#include "Managers/WeaponMeta.h"

struct WeaponLevelData;

class WeaponManager : public Singleton<WeaponManager> {
public:
    static constexpr int kSlots = 6;
    static constexpr int kMaxLevel = 100;
    static constexpr int kForgeTaskType = 109;    // a weapon's cards granted
    static constexpr int kLevelUpTaskType = 114;  // a weapon levelled up
    static constexpr int kInitialCapacity = 50;

    // Every owned weapon in the order acquired, at most one per cfgId.
    std::vector<WeaponMeta> weapons;
    // The cfgId equipped in each slot, 0 when empty.
    std::array<int, kSlots> weaponEquiped{};

    // Kept across scene loads from its creation on.
    void Awake() override;
    void OnDestroy() override;

    // The star count of a weapon level, 1 to 6.
    static int GetStar(int level);
    // Slots 4 and 5 open above star levels 10 and 15.
    static bool IsSlotOpen(int slot, int starLevel);

    // The cost of the weapon's next level; nullptr at the top level or without a row.
    static const WeaponLevelData* NextStep(const WeaponMeta& weapon);
    // Below the top level with the cards the next level takes; copper is not asked.
    static bool HasCardsForLevelUp(const WeaponMeta& weapon);

    // nullptr for an empty slot.
    const WeaponMeta* GetEquiped(int slot) const;
    WeaponMeta* GetWeaponMeta(int cfgId);
    bool IsWeaponEquiped(int cfgId) const;
    // The first cards of a weapon create it (into the first open empty slot); later ones pile up.
    // Each call is one step of the forge task, whatever the count.
    void AddCard(int cfgId, int count);
    void AddWeapon(const WeaponMeta& data);
    // On while an equipped weapon can be levelled now or an open slot is empty.
    void CheckWeaponRedMark() const;
    // Pays the next level's cards and copper and raises the level, one step of the level-up task.
    // False, changing nothing, for a weapon not owned, at the top level, or short of either.
    bool LevelUp(int cfgId);
    // The weapon goes into the slot, which gives up what it held.
    void Equip(int slot, int cfgId);
    // The first slot open at the star level and empty; -1 when none is.
    int FirstOpenEmptySlot(int starLevel) const;
    // The highest level owned, 0 with no weapon.
    int GetMaxLevel() const;

private:
    bool RedMarkHolds(int starLevel, const class HomeManager& home) const;
};

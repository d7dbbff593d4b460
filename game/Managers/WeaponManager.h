// The weapons at home: the collection and the six equip slots. It lives across scene changes.
#pragma once

#include <array>
#include <vector>

#include "Managers/Singleton.h"
#include "Managers/WeaponMeta.h"

class WeaponManager : public Singleton<WeaponManager> {
public:
    static constexpr int kSlots = 6;

    std::vector<WeaponMeta> weapons;
    // The cfgId equipped in each slot, 0 when empty.
    std::array<int, kSlots> weaponEquiped{};

    // Kept across scene loads from its creation on.
    void Awake() override;

    // The star count of a weapon level, 1 to 6.
    static int GetStar(int level);

    // nullptr for an empty slot.
    const WeaponMeta* GetEquiped(int slot) const;
};

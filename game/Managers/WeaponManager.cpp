#include "Managers/WeaponManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"

void WeaponManager::Awake() {
    Singleton::Awake();
    engine::DontDestroyOnLoad(gameObject());
}

const WeaponMeta* WeaponManager::GetEquiped(int slot) const {
    if (slot < 0 || slot >= kSlots || weaponEquiped[slot] == 0) return nullptr;
    const auto found = std::find_if(weapons.begin(), weapons.end(),
                                    [&](const WeaponMeta& weapon) { return weapon.cfgId == weaponEquiped[slot]; });
    return found != weapons.end() ? &*found : nullptr;
}

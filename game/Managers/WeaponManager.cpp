#include "Managers/WeaponManager.h"

#include <algorithm>

#include "Data/CfgWeaponLevel.h"
#include "Managers/FabManager.h"
#include "Managers/HomeManager.h"
#include "Managers/TaskManager.h"
#include "UI/UIHomeManager.h"
#include "engine/core/GameObject.h"

namespace {

constexpr int kFifthSlot = 4, kSixthSlot = 5;
constexpr int kFifthSlotAbove = 10, kSixthSlotAbove = 15;

template <class List>
auto* FindWeapon(List& weapons, int cfgId) {
    const auto found = std::find_if(weapons.begin(), weapons.end(),
                                    [&](const WeaponMeta& weapon) { return weapon.cfgId == cfgId; });
    return found != weapons.end() ? &*found : nullptr;
}

}  // namespace

void WeaponManager::Awake() {
    Singleton::Awake();
    engine::DontDestroyOnLoad(gameObject());
}

void WeaponManager::OnDestroy() {
    weapons.clear();
    Singleton::OnDestroy();
}

bool WeaponManager::IsSlotOpen(int slot, int starLevel) {
    if (slot == kFifthSlot) return starLevel > kFifthSlotAbove;
    if (slot == kSixthSlot) return starLevel > kSixthSlotAbove;
    return slot >= 0 && slot < kSlots;
}

const WeaponMeta* WeaponManager::GetEquiped(int slot) const {
    if (slot < 0 || slot >= kSlots || weaponEquiped[slot] == 0) return nullptr;
    return FindWeapon(weapons, weaponEquiped[slot]);
}

WeaponMeta* WeaponManager::GetWeaponMeta(int cfgId) { return FindWeapon(weapons, cfgId); }

bool WeaponManager::IsWeaponEquiped(int cfgId) const {
    return cfgId != 0 && std::find(weaponEquiped.begin(), weaponEquiped.end(), cfgId) != weaponEquiped.end();
}

void WeaponManager::AddCard(int cfgId, int count) {
    if (WeaponMeta* owned = GetWeaponMeta(cfgId)) {
        owned->card += count;
    } else {
        AddWeapon(WeaponMeta{cfgId, 1, count});
    }
    if (FabManager* fab = FabManager::Instance()) fab->isWeaponChanged = true;
    CheckWeaponRedMark();
    if (TaskManager* tasks = TaskManager::Instance()) tasks->CheckTask(kForgeTaskType, 1);
}

// A new weapon takes the first open empty slot; with none it waits among the owned cards.
void WeaponManager::AddWeapon(const WeaponMeta& data) {
    weapons.push_back(data);
    const HomeManager* home = HomeManager::Instance();
    const int starLevel = home ? home->level : 1;
    for (int slot = 0; slot < kSlots; ++slot) {
        if (!IsSlotOpen(slot, starLevel) || GetEquiped(slot)) continue;
        weaponEquiped[slot] = data.cfgId;
        return;
    }
}

void WeaponManager::CheckWeaponRedMark() const {
    UIHomeManager* hud = UIHomeManager::Instance();
    const HomeManager* home = HomeManager::Instance();
    if (!hud || !home || !UIHomeManager::GetBtnAvailable(hud->btnEquip.get())) return;
    if (hud->markRedWeapon) hud->markRedWeapon->SetActive(RedMarkHolds(home->level, *home));
}

// An open empty slot marks even when every owned weapon is equipped.
bool WeaponManager::RedMarkHolds(int starLevel, const HomeManager& home) const {
    for (int slot = 0; slot < kSlots; ++slot) {
        const WeaponMeta* equipped = GetEquiped(slot);
        if (!equipped) {
            if (slot >= kFifthSlot && IsSlotOpen(slot, starLevel)) return true;
            continue;
        }
        if (equipped->level >= kMaxLevel) continue;
        const WeaponLevelData* step = CfgWeaponLevel::Instance().GetData(equipped->level);
        if (step && equipped->card >= step->card && home.copper >= engine::BigDecimal(step->copper)) return true;
    }
    return false;
}

int WeaponManager::GetStar(int level) {
    if (level < 10) return 1;
    if (level < 25) return 2;
    if (level < 40) return 3;
    if (level < 60) return 4;
    if (level < 80) return 5;
    return 6;
}

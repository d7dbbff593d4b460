/*
 * Keeps the owned weapons and the six equip slots, where a slot holds only a cfgId and the weapon
 * is looked up in the list on each use. Cards come in through AddCard, which either tops up an
 * owned weapon or hands a new one to AddWeapon for the first open empty slot. LevelUp spends cards
 * and copper. AddCard, Equip and LevelUp change the state first, then flag the change and
 * recompute the red mark, so the mark is judged on the new state. The gear screen, the HUD and the
 * other managers may be absent, so each is checked before use.
 */
#include "Managers/WeaponManager.h"

#include <algorithm>

#include "Data/CfgWeaponLevel.h"
#include "Managers/FabManager.h"
#include "Managers/HomeManager.h"
#include "Managers/LayerHomeManager.h"
#include "Managers/TaskManager.h"
#include "UI/EquipLayer.h"
#include "UI/UIHomeManager.h"
#include "UI/WeaponPanel.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneObjects.h"

namespace {

constexpr int kFifthSlot = 4, kSixthSlot = 5;
// Both limits are exclusive: the fifth slot is still closed at star level 10 and opens at 11, the
// sixth opens at 16.
constexpr int kFifthSlotAbove = 10, kSixthSlotAbove = 15;

// The list type is a template parameter so that a const list yields a const pointer and a mutable
// list a mutable one. The pointer aims into the vector, so adding a weapon can invalidate it.
template <class List>
auto* FindWeapon(List& weapons, int cfgId) {
    const auto found = std::find_if(weapons.begin(), weapons.end(),
                                    [&](const WeaponMeta& weapon) { return weapon.cfgId == cfgId; });
    return found != weapons.end() ? &*found : nullptr;
}

// Without a home manager the star level counts as 1, which leaves only the first four slots open.
int StarLevel() {
    const HomeManager* home = HomeManager::Instance();
    return home ? home->level : 1;
}

EquipLayer* GearScreen() {
    const LayerHomeManager* router = LayerHomeManager::Instance();
    return router ? router->equipLayer.get() : nullptr;
}

// The gear screen's weapon tab once its cards are built; it mirrors every change from then on.
WeaponPanel* BuiltPanel() {
    EquipLayer* screen = GearScreen();
    WeaponPanel* panel = screen ? screen->weaponPanel.get() : nullptr;
    return panel && panel->isInit ? panel : nullptr;
}

void MarkChanged() {
    if (FabManager* fab = FabManager::Instance()) fab->isWeaponChanged = true;
}

}  // namespace

void WeaponManager::Awake() {
    // Growing past this capacity moves the weapons, and pointers from GetWeaponMeta or GetEquiped
    // then dangle.
    weapons.reserve(kInitialCapacity);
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
    // The two late slots were decided above, so this accepts slots 0 to 3 and rejects indexes
    // outside the array.
    return slot >= 0 && slot < kSlots;
}

// A slot whose cfgId matches no owned weapon also gives nullptr, so it counts as empty for
// FirstOpenEmptySlot and the red mark.
const WeaponMeta* WeaponManager::GetEquiped(int slot) const {
    if (slot < 0 || slot >= kSlots || weaponEquiped[slot] == 0) return nullptr;
    return FindWeapon(weapons, weaponEquiped[slot]);
}

WeaponMeta* WeaponManager::GetWeaponMeta(int cfgId) { return FindWeapon(weapons, cfgId); }

bool WeaponManager::IsWeaponEquiped(int cfgId) const {
    // Zero is refused first because it stands for an empty slot and would otherwise match one.
    return cfgId != 0 && std::find(weaponEquiped.begin(), weaponEquiped.end(), cfgId) != weaponEquiped.end();
}

void WeaponManager::AddCard(int cfgId, int count) {
    if (WeaponMeta* owned = GetWeaponMeta(cfgId)) {
        owned->card += count;
        if (WeaponPanel* panel = BuiltPanel()) panel->RefreshCard(*owned);
    } else {
        // A new weapon starts at level 1 and keeps the whole count as cards; none is used up by
        // creating it.
        AddWeapon(WeaponMeta{cfgId, 1, count});
    }
    MarkChanged();
    CheckWeaponRedMark();
    if (TaskManager* tasks = TaskManager::Instance()) tasks->CheckTask(kForgeTaskType, 1);
}

// A new weapon takes the first open empty slot; with none it waits among the owned cards.
void WeaponManager::AddWeapon(const WeaponMeta& data) {
    weapons.push_back(data);
    const WeaponMeta& added = weapons.back();
    WeaponPanel* panel = BuiltPanel();
    const int slot = FirstOpenEmptySlot(StarLevel());
    if (slot < 0) {
        if (panel) panel->RefreshCard(added);
        return;
    }
    if (panel) panel->DoEquip(added, false, slot);
    weaponEquiped[static_cast<std::size_t>(slot)] = added.cfgId;
    // Its grid card goes now that it is equipped, instead of waiting to be laid out again.
    if (panel) panel->RefreshContent();
}

int WeaponManager::FirstOpenEmptySlot(int starLevel) const {
    for (int slot = 0; slot < kSlots; ++slot) {
        if (IsSlotOpen(slot, starLevel) && !GetEquiped(slot)) return slot;
    }
    return -1;
}

void WeaponManager::Equip(int slot, int cfgId) {
    if (slot < 0 || slot >= kSlots) return;
    for (int& held : weaponEquiped) {
        // Clearing comes before the assignment below, or the loop would wipe the slot just filled.
        // Moving a weapon from slot 0 to slot 2 thus leaves slot 0 empty.
        if (held == cfgId) held = 0;  // a weapon sits in one slot at most
    }
    weaponEquiped[static_cast<std::size_t>(slot)] = cfgId;
    MarkChanged();
    CheckWeaponRedMark();
}

const WeaponLevelData* WeaponManager::NextStep(const WeaponMeta& weapon) {
    if (weapon.level >= kMaxLevel) return nullptr;
    // The row is keyed by the current level: a weapon at level 1 reads row 1 for the cost of
    // reaching level 2, and row 99 is the last one used.
    return CfgWeaponLevel::Instance().GetData(weapon.level);
}

bool WeaponManager::HasCardsForLevelUp(const WeaponMeta& weapon) {
    const WeaponLevelData* step = NextStep(weapon);
    return step && weapon.card >= step->card;
}

bool WeaponManager::LevelUp(int cfgId) {
    WeaponMeta* weapon = GetWeaponMeta(cfgId);
    HomeManager* home = HomeManager::Instance();
    const WeaponLevelData* step = weapon ? NextStep(*weapon) : nullptr;
    // Cards are checked here too: spent below zero they would be lost for good.
    if (!step || !home || weapon->card < step->card || home->copper < engine::BigDecimal(step->copper)) return false;
    // The step was fetched before the level rises, so the cards and copper taken below are still
    // those of the old level.
    weapon->level += 1;
    weapon->card -= step->card;
    home->UpdateCopper(-engine::BigDecimal(step->copper), 0);
    MarkChanged();
    CheckWeaponRedMark();
    if (TaskManager* tasks = TaskManager::Instance()) tasks->CheckTask(kLevelUpTaskType, 1);
    return true;
}

int WeaponManager::GetMaxLevel() const {
    int top = 0;
    for (const WeaponMeta& weapon : weapons) top = std::max(top, weapon.level);
    return top;
}

void WeaponManager::CheckWeaponRedMark() const {
    UIHomeManager* hud = UIHomeManager::Instance();
    const HomeManager* home = HomeManager::Instance();
    // When the gear button is not available, both marks stay as they were.
    if (!hud || !home || !UIHomeManager::GetBtnAvailable(hud->btnEquip.get())) return;
    const bool marked = RedMarkHolds(home->level, *home);
    if (hud->markRedWeapon) hud->markRedWeapon->SetActive(marked);
    if (EquipLayer* screen = GearScreen(); screen && screen->markRedWeapon) screen->markRedWeapon->SetActive(marked);
}

// An open empty slot marks even when every owned weapon is equipped.
bool WeaponManager::RedMarkHolds(int starLevel, const HomeManager& home) const {
    for (int slot = 0; slot < kSlots; ++slot) {
        const WeaponMeta* equipped = GetEquiped(slot);
        if (!equipped) {
            // Only the fifth and sixth slots mark by being empty. At star level 11 an empty slot 4
            // lights the mark, while an empty slot 0 is passed over.
            if (slot >= kFifthSlot && IsSlotOpen(slot, starLevel)) return true;
            continue;
        }
        const WeaponLevelData* step = NextStep(*equipped);
        if (step && equipped->card >= step->card && home.copper >= engine::BigDecimal(step->copper)) return true;
    }
    return false;
}

// Each bound belongs to the higher star: level 9 gives 1, level 10 gives 2, and 80 and above give
// 6.
int WeaponManager::GetStar(int level) {
    if (level < 10) return 1;
    if (level < 25) return 2;
    if (level < 40) return 3;
    if (level < 60) return 4;
    if (level < 80) return 5;
    return 6;
}

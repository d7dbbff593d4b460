/*
 * Ties the gear screen's tabs, power text and worn-clothes tally to its opening and closing. A tab
 * press arrives through the tab host's callback, which records the index and refreshes that tab.
 * OnOpen stores how many clothes are worn and OnClose measures against it, so the two belong to
 * one visit.
 */
#include "UI/EquipLayer.h"

#include "Managers/AudioManager.h"
#include "Managers/ClothManager.h"
#include "Managers/HomeManager.h"
#include "Managers/TaskManager.h"
#include "Tools/Number.h"
#include "UI/TabHost.h"
#include "UI/WeaponPanel.h"
#include "engine/core/GameObject.h"

namespace {

int EquippedClothes() {
    const ClothManager* clothes = ClothManager::Instance();
    return clothes ? clothes->GetEquipedCount() : 0;
}

}  // namespace

void EquipLayer::Awake() {
    LayerBase::Awake();
    if (!tabs) return;
    engine::Ref<EquipLayer> self(this);
    // The callback ignores the tab already recorded, so the sound marks real changes only, and it
    // checks its reference before using the screen.
    tabs->onChanged = [self](int index) {
        if (!self || index == self->tabId) return;
        self->tabId = index;
        self->RefreshTab();
        if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(self->tabSound);
    };
}

void EquipLayer::OnOpen() {
    clothesEquipedCount = EquippedClothes();
    RefreshAttr();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayLayer();
}

void EquipLayer::Init(int index) {
    if (vfxWeapon) vfxWeapon->SetActive(false);
    // ChangeTab ignores the current tab, so reopening on it has to refresh directly or the panel
    // would not be shown.
    if (index == tabId) RefreshTab();
    else ChangeTab(index);
    if (index == kWeaponTab && weaponPanel) weaponPanel->RefreshContent();
}

void EquipLayer::ChangeTab(int index) {
    if (index == tabId || !tabs) return;
    tabs->ChangeTab(index);
}

void EquipLayer::RefreshTab() {
    if (tabId == kWeaponTab) TabWeapon();
}

void EquipLayer::TabWeapon() {
    if (weaponPanel) weaponPanel->Show();
}

void EquipLayer::RefreshAttr() {
    const HomeManager* home = HomeManager::Instance();
    if (txtPower && home) txtPower->set_text(Number::Numdispose(engine::BigDecimal(home->GetPower())));
}

void EquipLayer::Resort() {
    if (tabId == kWeaponTab && weaponPanel) weaponPanel->Resort();
}

void EquipLayer::OnClose() {
    if (tabId == kWeaponTab && weaponPanel) weaponPanel->Hide();
    // Only a net gain counts: 3 worn at opening and 5 at closing reports 2, while swapping one
    // piece for another reports nothing.
    const int putOn = EquippedClothes() - clothesEquipedCount;
    if (putOn > 0) {
        if (TaskManager* tasks = TaskManager::Instance()) tasks->CheckTask(kEquipGearTaskType, putOn);
    }
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayClick();
}

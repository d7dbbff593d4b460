// The gear screen: the combat power over its tabs. Tab 0 is the weapon tab; the clothes tab
// comes with the clothes panel, and until then the tab host holds the weapon tab alone.
#pragma once

#include "UI/LayerBase.h"
#include "engine/audio/AudioClip.h"

namespace engine {
class GameObject;
}  // namespace engine

class TabHost;
class WeaponPanel;

class EquipLayer : public LayerBase {
public:
    static constexpr int kWeaponTab = 0;
    static constexpr int kEquipGearTaskType = 117;  // clothes put on during a visit

    EquipLayer() { resIndex = 1; }

    engine::Ref<engine::Text> txtPower;
    engine::Ref<TabHost> tabs;
    engine::Ref<WeaponPanel> weaponPanel;
    engine::Ref<engine::GameObject> vfxWeapon;  // the equip flash
    engine::Ref<engine::GameObject> markRedWeapon, markRedCloth;
    engine::AudioClipPtr tabSound;
    int tabId = kWeaponTab;
    int clothesEquipedCount = 0;

    void Awake() override;
    void Init(int index);
    // A tab the screen does not hold is ignored.
    void ChangeTab(int index);
    void RefreshTab();
    void TabWeapon();
    void RefreshAttr();
    void Resort();

protected:
    void OnOpen() override;
    void OnClose() override;
};

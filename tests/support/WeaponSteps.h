// Where a player goes for weapons on the island: the forge's pad before the smith house, the
// reveal of a weapon forged for the first time, and the gear screen's slots and the weapon frame
// it opens.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "Home/LayerTrigger.h"
#include "Home/SmithHouse.h"
#include "UI/LayerBase.h"
#include "UI/WeaponPanel.h"
#include "engine/core/GameObject.h"
#include "support/UiDriver.h"

namespace test {

inline const std::string kForge = "HomeScreens/SmithLayer/Mask/Panel/";
inline const std::string kGearButton = "HomeCanvas/HUD/Bottom/BottomRow/btnEquip";
inline const std::string kGear = "HomeScreens/EquipLayer/Mask/Panel/";
inline const std::string kGearPage = kGear + "WeaponPage/";
inline const std::string kWeaponFrame = "HomeScreens/WeaponHomeFrame/Mask/Panel/";
inline const std::string kReveal = "HomeScreens/NewWeaponLayer";

// True while the reveal of a new weapon shows; a player taps it shut to let the forge go on.
inline bool TapAwayTheReveal(UiDriver& ui) {
    const engine::GameObject* screen = UiDriver::Find(kReveal);
    const LayerBase* reveal = screen ? screen->GetComponent<LayerBase>() : nullptr;
    if (!reveal || !reveal->IsOpen()) return false;
    if (!reveal->closing()) ui.Press(kReveal + "/Mask/Panel/btnClose");
    return true;
}

inline std::string GearSlot(int slot) { return kGearPage + "Node" + std::to_string(slot) + "/Item"; }
inline std::string GearCard(int cfgId) { return kGearPage + "Scroll/Viewport/Content/" + WeaponPanel::CardName(cfgId); }

// The pad that opens the forge.
inline const engine::Transform* ForgePad(const SmithHouse& house) {
    for (LayerTrigger* pad : house.gameObject()->GetComponentsInChildren<LayerTrigger>(true)) {
        if (pad->type == 7) return pad->transform();
    }
    ADD_FAILURE() << "the smith house has no forge pad";
    return nullptr;
}

}  // namespace test

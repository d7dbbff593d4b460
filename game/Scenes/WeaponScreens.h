// The layouts of the weapon screens: the gear screen with its weapon tab and the tag summary,
// the weapon detail frame, and the weapon card template they share with the forge.
#pragma once

#include "Scenes/HomeScreens.h"
#include "engine/core/Prefab.h"

namespace WeaponScreens {

HomeScreenEntry EquipScreen();
HomeScreenEntry WeaponFrameScreen();
// The forge's reveal of a new weapon; the router has no field for it (NewWeaponLayer::Open).
HomeScreenEntry NewWeaponScreen();
// The weapon card "CardWeapon", 240 x 330, hanging from the top centre of its parent.
const engine::Prefab& CardWeaponTemplate();

}  // namespace WeaponScreens

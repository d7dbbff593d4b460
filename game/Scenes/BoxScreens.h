// The layout of the box opening screen and its reward cell template.
#pragma once

#include "Scenes/HomeScreens.h"
#include "engine/core/Prefab.h"

namespace BoxScreens {

// The box opening screen's entry of the router's screens.
HomeScreenEntry BoxLayerScreen();
// The reward cell template "ItemBox".
const engine::Prefab& ItemBoxTemplate();

}  // namespace BoxScreens

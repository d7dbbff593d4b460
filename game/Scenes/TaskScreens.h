// The layouts of the task chain's screens: the HUD banner with the ground arrow of the first
// island, and the task list screen with its cell template.
#pragma once

#include "Scenes/HomeScreens.h"
#include "engine/core/Prefab.h"

class UIHomeManager;

namespace TaskScreens {

// The banner under the HUD's star bar, and the guide arrow in the world; wired into the HUD.
void BuildTaskPanel(UIHomeManager& hud);
// The task list screen's entry of the router's screens.
HomeScreenEntry TaskLayerScreen();
// The task list's cell template "ItemTask".
const engine::Prefab& ItemTaskTemplate();

}  // namespace TaskScreens

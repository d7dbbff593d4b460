// The forge's screens: the forge with its three cards, and the popup that says which resource is
// short; and the small card icon the won cards fly out as.
#pragma once

#include "Scenes/HomeScreens.h"

namespace engine {
class Prefab;
}

namespace ForgeScreens {

HomeScreenEntry SmithLayerScreen();
HomeScreenEntry ResourseFrameScreen();
const engine::Prefab& CardIconTemplate();

}  // namespace ForgeScreens

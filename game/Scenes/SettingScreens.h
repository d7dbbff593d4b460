// The settings screen and the side panel that leads to it.
#pragma once

#include "Scenes/HomeScreens.h"

HomeScreenEntry SettingPanelScreen();
// The links and the version come from the build's settings file (assets/Settings/build.json).
HomeScreenEntry SettingLayerScreen();

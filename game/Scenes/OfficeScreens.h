// The layouts of the two office screens of the home scene: a sheet of upgrade lines, each with
// its level, what the level gives and the button that buys the next one.
#pragma once

#include "Scenes/HomeScreens.h"

HomeScreenEntry WokerLayerScreen();
HomeScreenEntry OfficeLayerScreen();

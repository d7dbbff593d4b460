// The layouts of the customer screens of the home scene.
#pragma once

#include "Scenes/HomeScreens.h"

HomeScreenEntry CustomerRewardScreen();
HomeScreenEntry CustomerCallScreen();

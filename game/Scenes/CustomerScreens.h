// The layouts of the visitors' screens of the home scene: the payment and call screens of both
// kinds of visitor, and the order office's screen.
#pragma once

#include "Scenes/HomeScreens.h"

HomeScreenEntry CustomerRewardScreen();
HomeScreenEntry AirplaneRewardScreen();
HomeScreenEntry CustomerCallScreen();
HomeScreenEntry TradeCallScreen();
HomeScreenEntry OrderScreen();

// The layout of the refine machine's screen.
#pragma once

#include "Scenes/HomeScreens.h"

HomeScreenEntry MachineScreen();

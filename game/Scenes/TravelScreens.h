// The screens of levelling up and of travelling between islands: the star and adventure
// level-up popups, the island map and the two screens that welcome the player to a new island.
#pragma once

#include "Scenes/HomeScreens.h"

namespace TravelScreens {

HomeScreenEntry LevelStarUpScreen();
HomeScreenEntry LevelUpScreen();
HomeScreenEntry ChapterScreen();
HomeScreenEntry NewChapterScreen();
HomeScreenEntry NewUnlockScreen();

}  // namespace TravelScreens

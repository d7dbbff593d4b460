// The screens of the opening and of the story: the dialog, the opening comic and the feature
// announcement, each listed in the home screens' table.
#pragma once

#include "Scenes/HomeScreens.h"

namespace GuideScreens {

HomeScreenEntry DialogScreen();
HomeScreenEntry ComicScreen();
HomeScreenEntry NewFeatureScreen();

}  // namespace GuideScreens

// Saves in the test world's data folder what a player past the opening tutorial has saved, so a
// home scene built afterwards starts as a returning player's does: no comic, no tutorial.
#pragma once

#include "Managers/GuideMeta.h"
#include "Managers/SaveKeys.h"
#include "Managers/Storage.h"

namespace test {

inline void SavePastTheTutorial() { SaveKeys::guide.Save(GameSaveStore(), GuideMeta{false, GuideMeta::kOver}); }

}  // namespace test

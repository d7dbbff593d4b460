// Saves in the test world's data folder what a player past the opening tutorial has saved, so a
// home scene built afterwards starts as a returning player's does: no comic, no tutorial.
#pragma once

#include <vector>

#include "Home/BattleStage.h"
#include "Managers/GuideMeta.h"
#include "Managers/SaveKeys.h"
#include "Managers/Storage.h"
#include "Managers/WeaponmentMeta.h"

namespace test {

inline void SavePastTheTutorial() { SaveKeys::guide.Save(GameSaveStore(), GuideMeta{false, GuideMeta::kOver}); }

// Past the tutorial with the first stage uncovered and weapons 1 to 6 at `level` in the six slots.
inline void SaveArmedAtTheFirstStage(int level) {
    SavePastTheTutorial();
    WeaponmentMeta weapons;
    std::vector<WeaponMeta> owned;
    std::vector<int> equipped;
    for (int id = 1; id <= 6; ++id) {
        owned.push_back(WeaponMeta{id, level, 0});
        equipped.push_back(id);
    }
    weapons.weapons = owned;
    weapons.weaponEquiped = equipped;
    SaveKeys::weapon.Save(GameSaveStore(), weapons);
    SaveArray<int, 6> stages;
    stages = std::vector<int>{kStageOpen, kStageCovered, kStageCovered, kStageCovered, kStageCovered, kStageCovered};
    SaveKeys::battle.Save(GameSaveStore(), stages);
}

}  // namespace test

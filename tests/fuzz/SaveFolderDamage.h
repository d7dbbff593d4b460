// Damage to a whole data folder, of the kinds restores, file managers and crashes leave: the save
// link gone, replaced by a plain folder or pointed elsewhere, leftovers of a cut save step, a key
// file replaced by a FIFO, a folder or a huge file, corrupt/ taken by a file. Each keeps the
// player's values reachable, so a store that opens it must lose none.
#pragma once

#include <filesystem>
#include <set>
#include <string>

#include "Mutator.h"

namespace fuzz {

struct AppliedDamage {
    std::string name;
    // Keys whose file no longer holds a value (a FIFO, a folder, a huge file).
    std::set<std::string> damagedKeys;
};

// Applies one damage, chosen by `mutator`, to the data folder `root` whose save link names a
// generation holding `keys`. `outside` is a folder beside root that a link may point into.
AppliedDamage DamageSaveFolder(Mutator& mutator, const std::filesystem::path& root,
                               const std::filesystem::path& outside, const std::set<std::string>& keys);

}  // namespace fuzz

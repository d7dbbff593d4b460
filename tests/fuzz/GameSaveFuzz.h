// The game's own loading of a mutated save: a save the game wrote after some minutes of play, one
// or two of its key files mutated (or the folder damaged), opened by the real home scene through
// SaveManager and written back by its first autosave. Every key not mutated must come back byte
// for byte, save those that run on by themselves; every mutated file must still be there, live or
// kept in corrupt/.
#pragma once

#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "Mutator.h"

namespace fuzz {

void FuzzGameSave(Mutator& mutator, const std::vector<std::string>& corpus, Findings& findings);

}  // namespace fuzz

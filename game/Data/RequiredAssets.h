// The data files the game cannot run without: the configuration tables, the translation table and
// the island's layout. Each is read and parsed before the first scene, so that a missing or
// damaged one stops the game with its name instead of starting an empty island that the first
// autosave would write over the real one.
#pragma once

#include <string>
#include <vector>

// One line for each required data file under the assets root (engine::Assets::Root()) that is
// missing or does not parse, naming it by resource; empty when every one is there and whole. The
// tables are checked by building them, so their first lookups find them built; a table built
// before (from wherever the assets root pointed then) is taken as it was built. The translation
// table the check reads becomes the game's (engine::Localization::Install), in its first language.
std::vector<std::string> FindAssetProblems();

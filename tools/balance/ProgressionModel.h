// A new game played island by island on the shipped data with the game's own rules: the task
// chain in order, the island economy (machine pay and prices, customers and traders), star and
// adventure experience, the forge, partners, gear, research and every stage battle fought
// wave by wave. It reports a task that can never be completed, a wait longer than a player would
// sit through, a stage the hero cannot win, or a feature that never unlocks, and writes the
// timeline so that a designer sees where each island's time goes.
//
// The player it models plays steadily and sensibly: it always invests its pence in the machine
// upgrade that pays back fastest, keeps the ad income boost running, serves every customer and
// trader, forges whenever it holds the tickets, equips its best gear and weapons and researches
// whenever it can. A random draw (forge picks, bag contents) comes from one fixed seed.
#pragma once

#include <string>
#include <vector>

namespace balance {

struct Playthrough {
    bool done = false;                  // every island played to its end with nothing failed
    std::vector<std::string> failures;  // one line each, with the island and the game time
    std::string timeline;
};

// Plays a new game on the configuration tables the game reads, its draws from `seed`.
Playthrough PlayNewGame(unsigned seed);

}  // namespace balance

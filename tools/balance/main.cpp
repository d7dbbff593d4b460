// Prints the timeline of a new game played by the balance model: isleforge_balance [seed].
// Exits with 1 when the game meets a wall.
#include <cstdio>
#include <string>

#include "ProgressionModel.h"

int main(int argc, char** argv) {
    const unsigned seed = argc > 1 ? static_cast<unsigned>(std::stoul(argv[1])) : 2024u;
    const balance::Playthrough game = balance::PlayNewGame(seed);
    std::printf("%s", game.timeline.c_str());
    for (const std::string& failure : game.failures) std::printf("FAIL %s\n", failure.c_str());
    return game.done ? 0 : 1;
}

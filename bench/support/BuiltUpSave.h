// The home island of a new game, and the save of a built-up one, for the benchmarks that start or
// play them.
#pragma once

namespace engine {
class Engine;
}

namespace bench {

// Builds the home scene in `engine` and steps `frames` frames of 1/30 s.
void OpenHome(engine::Engine& engine, int frames);

// Plays a new game until it has saved, then raises that save in place with the game's own keys:
// every machine built at level 40 with full input stacks, every office at levels 40, the airport
// and the smith house built, a 35-digit wallet. Writes into the persistent data folder set then.
void WriteBuiltUpSave();

}  // namespace bench

// Mutations of stored input as a damaged disk, a hand edit or a hostile restore makes them: bytes
// flipped, cut or repeated, numbers pushed to their extremes, values swapped for other kinds,
// lists blown up, nesting made deep. One seeded generator drives them, so a failing case is
// replayed from its seed. Any fuzzing target (the store, the JSON reader, the game's own loading)
// takes its inputs from here.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Json.h"

namespace fuzz {

class Mutator {
public:
    explicit Mutator(std::uint64_t seed) : random_(seed) {}

    // One to three mutations of `text`, structural ones when it is JSON, byte-level ones otherwise
    // and sometimes anyway. `corpus` gives pieces to splice in; it may be empty.
    std::string Mutate(std::string_view text, const std::vector<std::string>& corpus);

    // A JSON value whose numbers, texts and lists are at the edges of what a reader must take.
    engine::Json ExtremeValue();

    // Uniform in [0, bound).
    std::size_t Below(std::size_t bound);
    bool OneIn(std::size_t n) { return Below(n) == 0; }

private:
    std::string MutateBytes(std::string text, const std::vector<std::string>& corpus);
    void MutateJson(engine::Json& value);
    std::string Nest(std::string_view inner);

    std::mt19937_64 random_;
};

}  // namespace fuzz

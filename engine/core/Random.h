// The one shared random generator of the game. Unseeded (from the system's entropy) in the game,
// seeded with InitState in tests so a run repeats exactly.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    static void InitState(std::uint32_t seed);
    // min included, max excluded; min when max <= min.
    static int Range(int min, int max);
    // Both ends included; the order of the ends does not matter.
    static float Range(float a, float b);
    // In [0, 1], both ends included.
    static float value();
    static std::mt19937& generator();
};

}  // namespace engine

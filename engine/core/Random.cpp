/*
 * Draws integers and floats from one shared Mersenne Twister, created on first use, so a single
 * InitState call fixes the sequence for all of them.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace engine {

std::mt19937& Random::generator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

void Random::InitState(std::uint32_t seed) { generator().seed(seed); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // The distribution includes both ends, so Range(0, 3) gives 0, 1 or 2.
    return std::uniform_int_distribution<int>(min, max - 1)(generator());
}

float Random::Range(float a, float b) {
    if (a > b) std::swap(a, b);
    return a + (b - a) * value();
}

float Random::value() {
    // 24 random bits over 2^24 - 1 reach both 0 and 1.
    constexpr std::uint32_t kMax = (1u << 24) - 1;
    return static_cast<float>(generator()() & kMax) / static_cast<float>(kMax);
}

}  // namespace engine

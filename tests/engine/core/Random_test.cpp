/*
 * Checks the bounds of the integer and float draws, what empty ranges return, and that reseeding
 * repeats a sequence.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"

using engine::Random;

namespace {

TEST(Random, IntRangeExcludesItsMaximum) {
    Random::InitState(7);
    bool sawMin = false;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(3, 6);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 6);
        // Three values are possible, 3, 4 and 5, so 2000 draws should reach the minimum.
        sawMin |= v == 3;
    }
    EXPECT_TRUE(sawMin);
    EXPECT_EQ(Random::Range(5, 5), 5);
    // A reversed range yields its first argument, just like the empty one above.
    EXPECT_EQ(Random::Range(5, 2), 5);
}

TEST(Random, FloatRangeStaysWithinBothEnds) {
    Random::InitState(7);
    for (int i = 0; i < 2000; ++i) {
        float v = Random::Range(-1.f, 1.f);
        ASSERT_GE(v, -1.f);
        ASSERT_LE(v, 1.f);
        float u = Random::value();
        ASSERT_GE(u, 0.f);
        ASSERT_LE(u, 1.f);
    }
    EXPECT_EQ(Random::Range(2.f, 2.f), 2.f);
}

TEST(Random, TheSameSeedRepeatsTheSameRun) {
    auto draw = [] {
        std::vector<float> values;
        // Mixes float and integer draws in each value, so a seed must reproduce both kinds in
        // their interleaved order.
        for (int i = 0; i < 16; ++i) values.push_back(Random::Range(0.f, 100.f) + static_cast<float>(Random::Range(0, 1000)));
        return values;
    };
    Random::InitState(99);
    auto first = draw();
    Random::InitState(99);
    EXPECT_EQ(first, draw());
}

}  // namespace

/*
 * Checks the fixed table of ground directions and the random one.
 */
#include "Tools/Direction.h"

#include <gtest/gtest.h>

#include "engine/core/Random.h"

namespace {

TEST(Direction, GetNormalizedDirGivesEightWays) {
    constexpr float d = 0.70710677f;
    struct Case {
        int way;
        engine::Vector3 direction;
    };
    // Ways 0 to 3 run along the axes and 4 to 7 are diagonals. Numbers outside that range, here 8
    // and -1, give the same direction as 7.
    const Case cases[] = {
        {0, {0, 0, 1}},   {1, {1, 0, 0}},   {2, {0, 0, -1}},   {3, {-1, 0, 0}},   {4, {-d, 0, d}},
        {5, {d, 0, d}},   {6, {d, 0, -d}},  {7, {-d, 0, -d}},  {8, {-d, 0, -d}},  {-1, {-d, 0, -d}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        const engine::Vector3 direction = Direction::GetNormalizedDir(c.way);
        // Compared exactly, so the diagonals must use the very float value of d.
        EXPECT_EQ(direction.x, c.direction.x);
        EXPECT_EQ(direction.y, c.direction.y);
        EXPECT_EQ(direction.z, c.direction.z);
    }
}

TEST(Direction, GetRandomDirIsAUnitVectorOnTheGround) {
    // The fixed seed repeats the same draws on each run, so the share check below cannot fail by
    // chance.
    engine::Random::InitState(2024);
    int towardPositiveX = 0;
    constexpr int draws = 2000;
    for (int i = 0; i < draws; ++i) {
        const engine::Vector3 direction = Direction::GetRandomDir();
        ASSERT_EQ(direction.y, 0.0f);
        ASSERT_NEAR(direction.magnitude(), 1.0f, 1e-5f);
        if (direction.x > 0) ++towardPositiveX;
    }
    // Every side of the plane comes up, not one fixed direction.
    EXPECT_GT(towardPositiveX, draws / 3);
    EXPECT_LT(towardPositiveX, draws * 2 / 3);
}

}  // namespace

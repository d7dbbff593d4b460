#include "Tools/Utils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>

#include "engine/core/Random.h"

namespace {

TEST(Utils, GetTimeStrWritesClockTexts) {
    struct Case {
        float time;
        int digit;
        int type;
        std::string text;
    };
    const Case cases[] = {
        {3723.0f, 3, 0, "01:02:03"},
        {3723.0f, 3, 1, "01h02m03s"},
        {3723.0f, 2, 0, "62:03"},
        {3723.0f, 2, 1, "62m03s"},
        {7500.0f, 2, 0, "125:00"},
        {3599.9f, 3, 0, "00:59:59"},
        {59.99f, 2, 0, "00:59"},
        {0.0f, 3, 0, "00:00:00"},
        {-3.0f, 2, 0, "00:00"},
        {-3.0f, 3, 1, "00h00m00s"},
        {360000.0f, 3, 0, "100:00:00"},
        {86399.5f, 3, 0, "23:59:59"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.time << " digit " << c.digit << " type " << c.type);
        EXPECT_EQ(Utils::GetTimeStr(c.time, c.digit, c.type), c.text);
    }
}

class UtilsRandom : public testing::Test {
protected:
    void SetUp() override { engine::Random::InitState(424242); }
};

TEST_F(UtilsRandom, GetDifferentCountsDrawsDistinctValuesInRange) {
    for (int round = 0; round < 50; ++round) {
        const std::vector<int> drawn = Utils::GetDifferentCounts(10, 4);
        ASSERT_EQ(drawn.size(), 4u);
        EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()).size(), 4u);
        for (int value : drawn) {
            EXPECT_GE(value, 0);
            EXPECT_LT(value, 10);
        }
    }
}

TEST_F(UtilsRandom, GetDifferentCountsOfAllValuesIsAPermutation) {
    std::vector<int> drawn = Utils::GetDifferentCounts(6, 6);
    std::sort(drawn.begin(), drawn.end());
    std::vector<int> all(6);
    std::iota(all.begin(), all.end(), 0);
    EXPECT_EQ(drawn, all);
}

TEST_F(UtilsRandom, GetDifferentCountsNeverAsksForMoreThanThereAre) {
    EXPECT_TRUE(Utils::GetDifferentCounts(5, 0).empty());
    EXPECT_EQ(Utils::GetDifferentCounts(3, 7).size(), 3u);
    EXPECT_TRUE(Utils::GetDifferentCounts(0, 2).empty());
}

TEST(Utils, FixWeaponDescKeepsTheVariantOfTheQuality) {
    struct Case {
        std::string_view desc;
        int quality;
        std::string text;
    };
    const Case cases[] = {
        {"", 1, ""},
        {"No variants here", 2, "No variants here"},
        {"Hits [1][2][3] times, [a][b][c]!", 0, "Hits [1] times, [a]!"},
        {"Hits [1][2][3] times, [a][b][c]!", 2, "Hits [3] times, [c]!"},
        // Whatever stands between the variants goes with the one after it.
        {"Deals [10]/[20]/[30] damage", 1, "Deals /[20] damage"},
        {"Deals [10]/[20]/[30] damage", 0, "Deals [10] damage"},
        // A run that never closes is dropped.
        {"Lasts [4][5]", 0, "Lasts "},
        {"Out of range [x][y][z].", 3, "Out of range ."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.desc << " quality " << c.quality);
        EXPECT_EQ(Utils::FixWeaponDesc(c.desc, c.quality), c.text);
    }
}

}  // namespace

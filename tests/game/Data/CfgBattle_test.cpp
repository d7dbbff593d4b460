#include "Data/CfgBattle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConfigTablesTest.h"

namespace {

using CfgBattleTest = ConfigTablesTest;

TEST_F(CfgBattleTest, GetDataFindsTheRoundOfAMapsWave) {
    struct Case {
        int map, wave, round;
        int id;  // 0: none
    };
    const Case cases[] = {
        {1, 1, 1, 1}, {1, 1, 2, 2}, {1, 2, 1, 3}, {2, 1, 1, 10}, {2, 1, 3, 5}, {1, 1, 3, 0}, {3, 2, 1, 0}, {4, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "map " << c.map << " wave " << c.wave << " round " << c.round);
        const BattleData* row = CfgBattle::Instance().GetData(c.map, c.wave, c.round);
        EXPECT_EQ(row ? row->id : 0, c.id);
    }
}

TEST_F(CfgBattleTest, WaveLookupsOverTheWavesRows) {
    struct Case {
        int map, wave;
        int rounds;
        int monsters;
    };
    const Case cases[] = {
        {3, 1, 1, 17},  // 15;2 with 3;5: a count of monster 15 is four monsters
        {1, 1, 2, 7},   // 1;2 with 2;3, then 1;0;-3;x with 2;7;7;4: ids not above 0 count nothing
        {1, 2, 1, 4},   // 2;1 with 4: monster 1 has no count
        {2, 1, 3, 13},  // three rounds, one of them the only row of round 3
        {4, 1, 0, 0},
        {1, 3, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "map " << c.map << " wave " << c.wave);
        EXPECT_EQ(CfgBattle::Instance().GetRoundInWave(c.map, c.wave), c.rounds);
        EXPECT_EQ(CfgBattle::Instance().GetMonsterCountInWave(c.map, c.wave), c.monsters);
    }
}

TEST_F(CfgBattleTest, GetMonsterFiguresInMapListsEachFigureOnceAsFirstMet) {
    struct Case {
        int map;
        std::vector<std::string> figures;
    };
    const Case cases[] = {
        {1, {"slime", "bat"}},
        {2, {"bat", "slime", "0"}},  // row "10" comes first; monsters 99 and 98 have no row
        {3, {"crab", "bat"}},
        {4, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map);
        EXPECT_EQ(CfgBattle::Instance().GetMonsterFiguresInMap(c.map), c.figures);
    }
}

}  // namespace

/*
 * Checks the single value getters of the monster table against full, sparse and absent rows.
 */
#include "Data/CfgMonster.h"

#include <gtest/gtest.h>

#include <string>

#include "ConfigTablesTest.h"

namespace {

using CfgMonsterTest = ConfigTablesTest;

TEST_F(CfgMonsterTest, SingleValuesReadTheRowOrTheirMissingValue) {
    struct Case {
        int id;
        std::string figure;
        int soul, skill, type;
    };
    // A missing row and a missing field differ for the figure: row 3 exists and gives an empty
    // text, while id 99 has no row and gives "0".
    const Case cases[] = {
        {1, "slime", 3, 4, 1},
        {2, "bat", 5, 1, 2},
        {3, "", 0, 0, 0},  // a row without these fields
        {99, "0", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(CfgMonster::Instance().GetFigure(c.id), c.figure);
        EXPECT_EQ(CfgMonster::Instance().GetSoul(c.id), c.soul);
        EXPECT_EQ(CfgMonster::Instance().GetSkill(c.id), c.skill);
        EXPECT_EQ(CfgMonster::Instance().GetType(c.id), c.type);
    }
}

}  // namespace

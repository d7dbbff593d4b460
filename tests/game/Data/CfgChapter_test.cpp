/*
 * Checks from which point of progress a partner counts as enabled, against a table whose rows are
 * not sorted by id.
 */
#include "Data/CfgChapter.h"

#include <gtest/gtest.h>

#include "ConfigTablesTest.h"

namespace {

using CfgChapterTest = ConfigTablesTest;

TEST_F(CfgChapterTest, CheckPartnerEnabledLooksAtEveryIslandUpToThePlayers) {
    // Islands in the table's order: 3 enables 7 and 8, 1 none, 2 enables 5, 4 enables 9.
    struct Case {
        int partnerId, circulate;
        bool enabled;
    };
    // A circulate of c reaches the islands with ids up to c + 1: partner 7 of island 3 needs 2,
    // although that row comes first.
    const Case cases[] = {
        {5, 0, false}, {5, 1, true}, {5, 3, true},  {7, 1, false}, {7, 2, true},
        {8, 2, true},  {9, 2, false}, {9, 3, true}, {6, 9, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "partner " << c.partnerId << " circulate " << c.circulate);
        EXPECT_EQ(CfgChapter::Instance().CheckPartnerEnabled(c.partnerId, c.circulate), c.enabled);
    }
}

}  // namespace

/*
 * Checks the two lookups that link maps to the guests rescued there: the first map of a guest, and
 * the highest guest reachable at a level.
 */
#include "Data/CfgReward.h"

#include <gtest/gtest.h>

#include <string>

#include "ConfigTablesTest.h"

namespace {

using CfgRewardTest = ConfigTablesTest;

TEST_F(CfgRewardTest, GuestLookups) {
    // Maps in the table's order: 1 rescues no one, 10 and 2 traveler 4, 3 traveler 6.
    struct Case {
        int guest;
        int firstMap;
    };
    // Guest 4 gives map 10, not 2, because 10 is written first; guest 9 is on no map and gives 0.
    const Case byGuest[] = {{4, 10}, {6, 3}, {0, 1}, {9, 0}};
    for (const Case& c : byGuest) {
        SCOPED_TRACE(testing::Message() << "guest " << c.guest);
        EXPECT_EQ(CfgReward::Instance().GetIdByGuest(c.guest), c.firstMap);
    }

    struct MaxCase {
        int lv;
        int maxGuest;
    };
    // Level lv looks at maps 1 to lv - 1: level 3 sees maps 1 and 2 and gives 4, level 4 adds map
    // 3 and gives 6. Levels up to 1 look at no map, so they report nothing.
    const MaxCase byLevel[] = {{-3, 0}, {0, 0}, {1, 0}, {2, 0}, {3, 4}, {4, 6}};
    testing::internal::CaptureStderr();
    for (const MaxCase& c : byLevel) {
        SCOPED_TRACE(testing::Message() << "lv " << c.lv);
        EXPECT_EQ(CfgReward::Instance().GetMaxGuestId(c.lv), c.maxGuest);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(CfgRewardTest, GetMaxGuestIdSkipsAMissingMapAndReportsItOnce) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(CfgReward::Instance().GetMaxGuestId(6), 6);  // maps 4 and 5 are missing
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_NE(report.find("row 4"), std::string::npos);
    EXPECT_NE(report.find("row 5"), std::string::npos);

    testing::internal::CaptureStderr();
    EXPECT_EQ(CfgReward::Instance().GetMaxGuestId(6), 6);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace

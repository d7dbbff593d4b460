/*
 * Checks the star level a machine requires on an island at a given stage. One test covers lookups
 * that must stay silent, even where the answer is 0; the other covers absent islands and stages,
 * which give 0 too but are reported on stderr the first time.
 */
#include "Data/CfgMachine.h"

#include <gtest/gtest.h>

#include <string>

#include "ConfigTablesTest.h"

namespace {

using CfgMachineTest = ConfigTablesTest;

TEST_F(CfgMachineTest, GetRequireStarReadsTheMachinesColumnAtTheStage) {
    // Island 1 holds in each column the machine's name as its first level ("machine21": 21), but
    // "machine12" holds 5;10;15 and "machine34" holds "0"; its airport needs 3.
    struct Case {
        int circulate, machineId, stage;
        int level;
    };
    // Circulate 0 reads island 1, and the stage counts from 0 into the list: machine 2 with
    // 5;10;15 gives 10 at stage 1. Machine 0 is the airport. Machine 10 holds "0" and gives 0 at
    // whatever stage without a report, as do the unknown machines 15 and -1.
    const Case cases[] = {
        {0, 0, 0, 3},   {0, 1, 0, 11},  {0, 1, 2, 13},  {0, 2, 0, 5},   {0, 2, 1, 10},  {0, 2, 2, 15},
        {0, 3, 0, 21},  {0, 4, 0, 22},  {0, 5, 0, 23},  {0, 6, 0, 24},  {0, 7, 0, 31},  {0, 8, 0, 32},
        {0, 9, 0, 33},  {0, 10, 0, 0},  {0, 10, 1, 0},  {0, 10, 7, 0},  {0, 11, 0, 41}, {0, 12, 0, 42},
        {0, 13, 0, 43}, {0, 14, 0, 44}, {1, 0, 0, 0},   {1, 1, 0, 4},   {1, 2, 0, 0},   {0, 15, 0, 0},
        {0, -1, 0, 0},
    };
    testing::internal::CaptureStderr();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "circulate " << c.circulate << " machine " << c.machineId << " stage "
                                        << c.stage);
        EXPECT_EQ(CfgMachine::Instance().GetRequireStar(c.circulate, c.machineId, c.stage), c.level);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(CfgMachineTest, GetRequireStarWithoutTheIslandOrTheStageIsZeroReportedOnce) {
    struct Case {
        const char* name;
        int circulate, machineId, stage;
        const char* reportNames;
    };
    const Case cases[] = {
        {"no island 6", 5, 1, 0, "6"},
        {"no stage 3 of 5;10;15", 0, 2, 3, "5;10;15"},
        {"no stage 1 of the airport", 0, 0, 1, "stage 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::internal::CaptureStderr();
        EXPECT_EQ(CfgMachine::Instance().GetRequireStar(c.circulate, c.machineId, c.stage), 0);
        EXPECT_NE(testing::internal::GetCapturedStderr().find(c.reportNames), std::string::npos);
        // The same lookup again must give the same 0 but write nothing, or a caller asking in each
        // frame would flood the log.
        testing::internal::CaptureStderr();
        EXPECT_EQ(CfgMachine::Instance().GetRequireStar(c.circulate, c.machineId, c.stage), 0);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    }
}

}  // namespace

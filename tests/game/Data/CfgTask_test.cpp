/*
 * Checks two scans of the task table, both of which depend on the order in which the rows are
 * written and not on their ids.
 */
#include "Data/CfgTask.h"

#include <gtest/gtest.h>

#include <string>

#include "ConfigTablesTest.h"

namespace {

using CfgTaskTest = ConfigTablesTest;

TEST_F(CfgTaskTest, CheckTaskOverMeetsTheTypeBeforeTheTaskOrNot) {
    struct Case {
        const char* name;
        std::string tasks;
        int maxId, target;
        bool over;
    };
    // The scan ends at whichever comes first, a row of the target type (true) or the row with id
    // maxId (false). When one row is both, the type wins. With 8 written before 7 the type is met
    // first, so the answer is true despite the higher id.
    const Case cases[] = {
        {"type before the task",
         R"({"1": {"id": 1, "type": 3}, "2": {"id": 2, "type": 12}, "3": {"id": 3, "type": 4}})", 7, 12, true},
        {"task before the type",
         R"({"1": {"id": 1, "type": 3}, "7": {"id": 7, "type": 5}, "8": {"id": 8, "type": 12}})", 7, 12, false},
        {"the task has the type", R"({"1": {"id": 1, "type": 3}, "7": {"id": 7, "type": 12}})", 7, 12, true},
        {"neither", R"({"1": {"id": 1, "type": 3}, "2": {"id": 2, "type": 4}})", 7, 12, false},
        {"in the table's order", R"({"8": {"id": 8, "type": 12}, "7": {"id": 7, "type": 5}})", 7, 12, true},
        {"no tasks", "{}", 7, 12, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case replaces the table, so no rows carry over from the case before.
        UseOwnTables({{"cfg_task.json", c.tasks}});
        EXPECT_EQ(CfgTask::Instance().CheckTaskOver(c.maxId, c.target), c.over);
    }
}

TEST_F(CfgTaskTest, GetIdByTypeGivesTheFirstTaskOfTheType) {
    // Tasks in the table's order: 1 type 3, 10 type 12, 2 type 12.
    struct Case {
        int type;
        int id;
    };
    // Type 12 gives 10 because that row is written before row 2; type 4 has no task and gives 0.
    const Case cases[] = {{3, 1}, {12, 10}, {4, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(CfgTask::Instance().GetIdByType(c.type), c.id);
    }
}

}  // namespace

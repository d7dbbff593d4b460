/*
 * Compiles the task table and searches it by task type.
 */
#include "Data/CfgTask.h"

#include "Data/ConfigTableRows.h"

ISLEFORGE_JSON(TaskData)

template class ConfigTable<CfgTask, TaskData>;

int CfgTask::GetIdByType(int type) const {
    const TaskData* row = FindFirst([type](const TaskData& candidate) { return candidate.type == type; });
    return row ? row->id : 0;
}

bool CfgTask::CheckTaskOver(int maxId, int target) const {
    for (const TaskData& row : rows()) {
        // Tested before the id, so a match on task maxId itself still counts.
        if (row.type == target) return true;
        if (row.id == maxId) return false;
    }
    // Reached when neither the type nor maxId occurs in the table.
    return false;
}

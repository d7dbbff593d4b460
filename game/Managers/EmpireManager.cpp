/*
 * Adds progress to the first task with the given id; the delta is not capped at max, and
 * completedCount is left alone.
 */
#include "Managers/EmpireManager.h"

#include "Managers/HomeManager.h"

void EmpireManager::CheckTask(int taskId, int delta) {
    const HomeManager* home = HomeManager::Instance();
    if (!home || home->level < kMinStarLevel) return;
    for (DailyMeta& task : tasks) {
        if (task.taskId != taskId) continue;
        if (task.completedCount >= task.completedMax) return;
        task.current += delta;
        return;
    }
}

#include "Managers/TaskManager.h"

#include <algorithm>

#include "Data/CfgTask.h"
#include "Managers/HomeManager.h"
#include "Managers/SaveManager.h"

using engine::BigDecimal;

namespace {

int TypeOf(int taskId) {
    const TaskData* row = CfgTask::Instance().GetData(taskId);
    return row ? row->type : 0;
}

}  // namespace

void TaskManager::Start() {
    if (tasks.empty() && !SaveManager::IsGuideRunning()) InitTask(1);
}

void TaskManager::InitTask(int taskId) {
    const TaskData* row = CfgTask::Instance().GetData(taskId);
    if (!row) return;
    tasks.push_back(TaskMeta{taskId, row->type == kMapTaskType ? "1" : row->num, "0"});
    maxId = std::max(maxId, taskId);
}

bool TaskManager::IsDone(const TaskMeta& task) {
    const auto max = BigDecimal::TryParse(task.max);
    const auto current = BigDecimal::TryParse(task.current);
    return max && current && *current >= *max;
}

bool TaskManager::CheckTask(int type, const BigDecimal& delta) {
    bool completed = false;
    const HomeManager* home = HomeManager::Instance();
    for (TaskMeta& task : tasks) {
        const TaskData* row = CfgTask::Instance().GetData(task.taskId);
        if (!row || row->type != type || IsDone(task)) continue;
        if (type == kMapTaskType && !(home && row->map < home->map)) continue;
        const BigDecimal current = BigDecimal::TryParse(task.current).value_or(BigDecimal());
        task.current = (current + delta).ToString();
        completed = completed || IsDone(task);
    }
    return completed;
}

bool TaskManager::IsTasked(int type) const {
    if (tasks.empty()) return false;
    return CfgTask::Instance().CheckTaskOver(tasks.back().taskId, type);
}

bool TaskManager::IsTasking(int type) const {
    return std::any_of(tasks.begin(), tasks.end(), [type](const TaskMeta& task) { return TypeOf(task.taskId) == type; });
}

void TaskManager::UpCirculate() {
    tasks.clear();
    const int circulate = HomeManager::Instance() ? HomeManager::Instance()->circulate : 0;
    const int leaveType = circulate + kLeaveTaskBase;
    const int leaveId = CfgTask::Instance().GetIdByType(leaveType);
    if (leaveId == 0) return;
    InitTask(leaveId);
    CheckTask(leaveType, 1);
    for (int id = leaveId + 1; static_cast<int>(tasks.size()) < kOpenTasks && CfgTask::Instance().GetData(id); ++id) {
        InitTask(id);
    }
}

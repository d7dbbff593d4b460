// The main task chain: up to three open tasks over the task table. Every part of the game reports
// progress by task type; the chain is what opens the island's build sites.
#pragma once

#include <string>
#include <vector>

#include "Managers/Singleton.h"
#include "Managers/TaskMeta.h"
#include "engine/math/BigDecimal.h"

class TaskManager : public Singleton<TaskManager> {
public:
    static constexpr int kOpenTasks = 3;
    static constexpr int kMapTaskType = 29;  // counts only while its map is behind the player's
    static constexpr int kLeaveTaskBase = 78;  // leave task of island c: type c + 78

    std::vector<TaskMeta> tasks;  // the open tasks, oldest first
    int maxId = 0;                // the highest task id opened so far
    int navigateTaskType = 0;

    void Start() override;

    void InitTask(int taskId);
    // True when this call brought an open task to its target.
    bool CheckTask(int type, const engine::BigDecimal& delta);
    bool CheckTask(int type, int delta) { return CheckTask(type, engine::BigDecimal(delta)); }
    // Whether the chain, up to the last open task, has reached a task of this type.
    bool IsTasked(int type) const;
    bool IsTasking(int type) const;
    void UpCirculate();

    static bool IsDone(const TaskMeta& task);
};

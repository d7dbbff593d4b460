// The main task chain: the open tasks over the task table. Every part of the game reports
// progress by task type; creating a task reads its progress from what the island already holds
// and opens what it asks for (a build site, a feature, a stage gate); a claim pays the row's
// reward and star exp and brings the next row. Other parts use the chain as a feature gate.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Managers/PropMeta.h"
#include "Managers/Singleton.h"
#include "Managers/TaskMeta.h"
#include "engine/math/BigDecimal.h"

namespace engine {
class Transform;
}

class TaskManager : public Singleton<TaskManager> {
public:
    static constexpr int kMapTaskType = 29;    // counts only while its stage is behind the player's map
    static constexpr int kLeaveTaskBase = 78;  // leave task of island c: type c + 78
    static constexpr int kStarExp = 3;         // star exp of every claim
    static constexpr float kRevealDelay = 0.5f;
    static constexpr float kRevealHold = 1.5f;
    static constexpr float kNearTarget = 2.f;  // the avatar stands at the target: its pad opens
    static constexpr float kStopDistance = 0.5f;
    static constexpr float kRobotStopDistance = 1.5f;

    std::vector<TaskMeta> tasks;  // the open tasks, oldest first
    std::vector<PropMeta> rewardList;
    int navigateTaskType = 0;  // the type of the last navigation the player asked for
    int maxId = 0;             // the highest task id claimed
    bool isShowChapter = false;

    void Start() override;
    void OnDestroy() override;

    void InitTask(int taskId);
    // True when this call brought an open task to its target.
    bool CheckTask(int type, const engine::BigDecimal& delta);
    bool CheckTask(int type, int delta) { return CheckTask(type, engine::BigDecimal(delta)); }
    void TaskComplete(int taskId);
    // Whether the chain, up to the last open task, has reached a task of this type.
    bool IsTasked(int type) const;
    bool IsTasking(int type) const;
    void UpCirculate();

    void CheckTaskRedMark() const;
    void CheckChapterRedMark();

    // The task's text in the current language; empty for types without one.
    static std::string GetDesc(int id);
    // Points the guide arrow at the task's target; with isGo also walks the avatar there (or
    // opens the screen the task needs).
    void DoNavigate(int taskType, bool isGo);
    // Where DoNavigate would lead, and how close the avatar stops; none for a screen or nothing.
    struct Target {
        engine::Transform* transform = nullptr;
        float stoppingDistance = kStopDistance;
    };
    static Target FindTarget(int taskType, bool isGo);

    static bool IsDone(const TaskMeta& task);
    static int TypeOf(int taskId);

private:
    // The progress a new task of this row starts at, and what its creation does to the island.
    engine::BigDecimal StartProgress(int type, const engine::BigDecimal& target, const std::string& num);
    void ReportMissingRow(int taskId);
    std::vector<int> missingRows_;
};

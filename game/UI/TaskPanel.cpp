#include "UI/TaskPanel.h"

#include "Managers/TaskManager.h"
#include "UI/BannerTask.h"

void TaskPanel::Init() {
    if (guidePanel) guidePanel->SetActive(false);
    const TaskManager* manager = TaskManager::Instance();
    if (!banner || !manager || manager->tasks.empty()) {
        Hide();
        return;
    }
    const std::vector<TaskMeta>& tasks = manager->tasks;
    std::size_t index = 0;
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        if (tasks[i].taskId == banner->taskId) index = i;
    }
    bool otherDone = false;
    for (std::size_t i = 0; i < tasks.size(); ++i) otherDone = otherDone || (i != index && TaskManager::IsDone(tasks[i]));
    if (banner->markRed) banner->markRed->SetActive(otherDone);
    banner->gameObject()->SetActive(true);
    banner->Init(tasks[index]);
}

void TaskPanel::UpdateProgress(int taskId, const engine::BigDecimal& current, const engine::BigDecimal& max) {
    if (banner && banner->taskId == taskId) banner->UpdateProgress(current, max, false);
}

void TaskPanel::UpdateNames() {
    if (banner && banner->gameObject()->activeSelf()) banner->UpdateName();
}

void TaskPanel::Hide() {
    if (banner) banner->gameObject()->SetActive(false);
}

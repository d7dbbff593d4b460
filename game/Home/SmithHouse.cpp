#include "Home/SmithHouse.h"

#include <algorithm>
#include <cmath>

#include "Data/CfgTask.h"
#include "Managers/HomeManager.h"
#include "Managers/SaveManager.h"
#include "Managers/TaskManager.h"
#include "engine/core/Clock.h"

// It stands built on every island after the first; on the first it becomes a site once the
// chain's first open task asks for it.
void SmithHouse::Start() {
    const HomeManager* home = HomeManager::Instance();
    const TaskManager* tasks = TaskManager::Instance();
    if (home && home->circulate > 0) {
        SetStage(BuildStage::Built);
    } else if (tasks && !tasks->tasks.empty()) {
        const TaskData* first = CfgTask::Instance().GetData(tasks->tasks.front().taskId);
        if (first && first->type == kOpenTaskType) SetStage(BuildStage::BuildSite);
    }
    SiteBuilding::Start();
}

void SmithHouse::UpdateTime() {
    const SaveManager* save = SaveManager::Instance();
    if (!save) return;
    const double seconds = (engine::Clock::Current().Now() - save->smithMeta.ticketTime).TotalSeconds();
    ticketPiles = std::clamp(static_cast<int>(std::floor(seconds / kPileSeconds)), 0, kMaxPiles);
}

void SmithHouse::SetStage(int value) {
    stage = value;
    if (SaveManager* save = SaveManager::Instance()) save->smithMeta.stage = value;
}

// Ticket production counts from now.
void SmithHouse::OnBuilt() {
    if (SaveManager* save = SaveManager::Instance()) save->smithMeta.ticketTime = engine::Clock::Current().Now();
}

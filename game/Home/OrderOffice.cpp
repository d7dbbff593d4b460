#include "Home/OrderOffice.h"

#include "Managers/HomeManager.h"
#include "Managers/TaskManager.h"

void OrderOffice::OnBuilt() {
    if (HomeManager* home = HomeManager::Instance()) home->UpdateExp(kBuildExp, true);
    if (TaskManager* tasks = TaskManager::Instance()) tasks->CheckTask(kBuiltTask, 1);
}

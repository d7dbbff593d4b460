/*
 * Keeps the arena's minion list in step with enabling and disabling, doing nothing while there is
 * no GroundManager.
 */
#include "Battle/Minion/MinionController.h"

#include "Battle/GroundManager.h"

void MinionController::OnEnable() {
    if (GroundManager* ground = GroundManager::Instance()) ground->minionList.Add(this);
}

void MinionController::OnDisable() {
    if (GroundManager* ground = GroundManager::Instance()) ground->minionList.Remove(this);
}

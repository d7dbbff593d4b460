#include "Battle/EnemyController.h"

#include "Battle/GroundManager.h"

void EnemyController::Init(int id) {
    monsterId = id;
    if (GroundManager* ground = GroundManager::Instance()) ground->enemyList.Add(this);
}

void EnemyController::BonusWave() {
    atkBonus += 0.1f;
    moveBonus += 0.1f;
    atk = baseAtk * (1 + atkBonus);
}

// A monster whose object goes with its scene leaves no stale entry behind.
void EnemyController::OnDestroy() {
    if (GroundManager* ground = GroundManager::Instance()) ground->enemyList.Remove(this);
}

#include "Battle/BornPlane.h"

#include <string>

#include "Battle/EnemyController.h"
#include "Data/CfgMonster.h"
#include "Managers/ObjectPoolManager.h"
#include "UI/UIManager.h"
#include "engine/core/Transform.h"

void BornPlane::Init(int id) {
    monsterId = id;
    Invoke("DoSummon", &BornPlane::DoSummon, kSummonDelay);
}

void BornPlane::DoSummon() {
    ObjectPoolManager* pool = ObjectPoolManager::Instance();
    if (!pool) return;
    const std::string key = std::string(kMonsterPrefix) + CfgMonster::Instance().GetFigure(monsterId);
    if (engine::GameObject* body = pool->GetObj(key, transform()->position())) {
        if (auto* monster = body->GetComponent<EnemyController>()) monster->Init(monsterId);
        if (UIManager* hud = UIManager::Instance()) hud->UpdateMonsterCount(1);
    }
    pool->RecycleObj(gameObject());
}

/*
 * Stores the monster's id in Init and acts on it when the timer runs out, so Init has to run each
 * time a marker comes out of the pool. DoSummon hands the marker back whether or not a monster
 * came of it.
 */
#include "Battle/BornPlane.h"

#include <string>

#include "Battle/EnemyController.h"
#include "Battle/GameManager.h"
#include "Battle/VfxPreviewManager.h"
#include "Data/CfgMonster.h"
#include "Managers/ObjectPoolManager.h"
#include "UI/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void BornPlane::Init(int id) {
    monsterId = id;
    Invoke("DoSummon", &BornPlane::DoSummon, kSummonDelay);
}

void BornPlane::DoSummon() {
    ObjectPoolManager* pool = ObjectPoolManager::Instance();
    if (!pool) return;
    // After the win nobody is brought in: a late monster would only die and miscount the HUD.
    GameManager* game = GameManager::Instance();
    if (game && game->state == BattleState::Won) {
        pool->RecycleObj(gameObject());
        return;
    }
    const std::string figure = CfgMonster::Instance().GetFigure(monsterId);
    const VfxPreviewManager* preview = VfxPreviewManager::Instance();
    // A prefab held by the preview manager comes first; otherwise the pool is asked by name, so a
    // figure "Wolf" would be fetched as "Monster_Wolf".
    const engine::Prefab* made = preview ? preview->GetMonsterObj(figure) : nullptr;
    engine::GameObject* body = made ? pool->GetObj(*made, transform()->position())
                                    : pool->GetObj(std::string(kMonsterPrefix) + figure, transform()->position());
    if (body) {
        if (auto* monster = body->GetComponent<EnemyController>()) monster->Init(monsterId);
        if (UIManager* hud = UIManager::Instance()) hud->UpdateMonsterCount(1);
    }
    pool->RecycleObj(gameObject());
}

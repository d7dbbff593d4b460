/*
 * Control runs from Start into ShowPreview, which works in a fixed order. TakeWeapons rewrites the
 * weapon list of GameManager first, because WeaponsToWarm reads it back to choose which templates
 * to open. Next come the extra effects and the monster templates, and the map's figures are looked
 * up last, through the name table just filled. Warm is the common end of these paths: it gives the
 * pool one copy of a prefab and ignores null ones. The weapon list stays in GameManager
 * afterwards, and WeaponController::InitWeapons arms the hero from it.
 */
#include "Battle/VfxPreviewManager.h"

#include <cstdlib>
#include <sstream>

#include "Battle/BornPlane.h"
#include "Battle/EnemyController.h"
#include "Battle/GameManager.h"
#include "Battle/Weapon.h"
#include "Data/CfgBattle.h"
#include "Data/CfgChallenge.h"
#include "Managers/ObjectPoolManager.h"
#include "Managers/WeaponManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneObjects.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/DOTween.h"

void VfxPreviewManager::Start() {
    if (transform()->childCount() > 0) stage = transform()->GetChild(0);
    ShowPreview();
}

void VfxPreviewManager::OnDestroy() {
    monsterList.clear();
    Singleton::OnDestroy();
}

void VfxPreviewManager::ShowPreview() {
    // This has to come before WeaponsToWarm, which would otherwise see the list as it stood before
    // this battle's weapons were put in.
    TakeWeapons();
    // Templates are read from copies on a shelf that is never active, so no weapon wakes.
    engine::GameObject* shelf = engine::GameObject::Create("WeaponShelf", stage ? stage->gameObject() : gameObject());
    shelf->SetActive(false);
    for (int cfgId : WeaponsToWarm()) WarmWeapon(cfgId, *shelf);
    engine::Destroy(shelf);
    for (const engine::Prefab* vfx : vfxList) Warm(vfx);
    for (const engine::Prefab* monster : monsterTemplates) {
        // The name table must be full before the map's figures are looked up below. If two
        // templates share a name, emplace keeps the first.
        if (monster) monsterList.emplace(monster->name(), monster);
    }
    if (const GameManager* game = GameManager::Instance()) {
        for (const std::string& figure : CfgBattle::Instance().GetMonsterFiguresInMap(game->map)) {
            if (const engine::Prefab* monster = GetMonsterObj(figure)) WarmMonster(*monster);
        }
    }
    engine::DOTween::DelayedCall(kRenderDelay, [] {
        if (engine::Camera* camera = engine::Camera::main()) camera->Render();
    }).SetTarget(this);
}

const engine::Prefab* VfxPreviewManager::GetMonsterObj(const std::string& figure) const {
    // The key is the marker prefix followed by the figure, so a template is found only if its
    // prefab name has exactly that form.
    const auto found = monsterList.find(std::string(BornPlane::kMonsterPrefix) + figure);
    return found == monsterList.end() ? nullptr : found->second;
}

// The hero carries at most six weapons: the equipped ones first, then the scene's extras.
void VfxPreviewManager::TakeWeapons() const {
    GameManager* game = GameManager::Instance();
    if (!game) return;
    // Starting from an empty list keeps a second run from appending the same weapons again. The
    // list order is also the order in which InitWeapons hands out slots.
    game->weapons.clear();
    if (const WeaponManager* home = WeaponManager::Instance()) {
        for (int slot = 0; slot < WeaponManager::kSlots; ++slot) {
            const WeaponMeta* equipped = home->GetEquiped(slot);
            // Empty slots are skipped without using up a place: with four slots filled, two places
            // remain for the extras below.
            if (equipped && equipped->cfgId > 0 && game->weapons.size() < kMaxWeapons) game->weapons.push_back(*equipped);
        }
    }
    for (int id : game->weaponList) {
        if (id > 0 && game->weapons.size() < kMaxWeapons) game->weapons.push_back(WeaponMeta{id, kExtraLevel, kExtraCard});
    }
}

std::vector<int> VfxPreviewManager::WeaponsToWarm() const {
    std::vector<int> ids;
    ids.reserve(2 * kMaxWeapons);
    const GameManager* game = GameManager::Instance();
    if (!game) return ids;
    if (game->mode == BattleMode::Duel) {
        if (const ChallengeData* row = CfgChallenge::Instance().GetData(game->map)) {
            // At most six entries are taken, split at semicolons: "3;7;12" gives 3, 7 and 12. An
            // entry that is not a number becomes 0, which WarmWeapon turns away. An id held by
            // both sides appears twice and is warmed twice.
            std::istringstream list(row->weaponIds);
            std::string entry;
            for (int i = 0; i < kMaxWeapons && std::getline(list, entry, ';'); ++i) ids.push_back(std::atoi(entry.c_str()));
        }
    }
    for (const WeaponMeta& weapon : game->weapons) ids.push_back(weapon.cfgId);
    return ids;
}

void VfxPreviewManager::WarmWeapon(int cfgId, engine::GameObject& shelf) const {
    // Ids start at 1 and the templates at 0, so id 3 reads weaponTemplates[2]. Ids outside the
    // table and empty entries are passed over.
    if (cfgId < 1 || cfgId > static_cast<int>(weaponTemplates.size()) || !weaponTemplates[cfgId - 1]) return;
    // The copy serves only to read the prefabs its Weapon component points to. It is a child of
    // the shelf and goes when ShowPreview destroys that.
    engine::GameObject* copy = engine::Instantiate(*weaponTemplates[cfgId - 1], &shelf);
    if (const Weapon* weapon = copy->GetComponent<Weapon>()) {
        Warm(weapon->bullet);
        Warm(weapon->hitAnim);
        for (const engine::Prefab* effect : weapon->effectAnims) Warm(effect);
    }
}

// One copy handed to the pool and left showing, so the pool knows the template and has it ready.
void VfxPreviewManager::Warm(const engine::Prefab* prefab) const {
    ObjectPoolManager* pool = ObjectPoolManager::Instance();
    if (!prefab || !pool) return;
    engine::GameObject* parent = stage ? stage->gameObject() : gameObject();
    pool->RecycleObj(engine::Instantiate(*prefab, parent), true);
}

void VfxPreviewManager::WarmMonster(const engine::Prefab& prefab) const {
    ObjectPoolManager* pool = ObjectPoolManager::Instance();
    if (!pool) return;
    engine::GameObject* copy = engine::Instantiate(prefab, stage ? stage->gameObject() : gameObject());
    if (auto* monster = copy->GetComponent<EnemyController>()) {
        // Weapon::FindNearest passes over units with no hp, so a copy at zero cannot be chosen as
        // a target.
        monster->hp = 0;
        Warm(monster->bullet);
        Warm(monster->hitAnim);
    }
    pool->RecycleObj(copy, false);
}

/*
 * Start must run before the weapons are added, since it finds the owner passed to each Weapon and
 * the markers they are placed at. InitWeapons and InitNPCWeapons differ only in where their ids
 * come from, and both go through AddWeapon. The order of weaponList decides the slots and also
 * which copy GetWeapon returns when an id occurs twice. Queries by id answer zero or null if no
 * such weapon is carried.
 */
#include "Battle/WeaponController.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Battle/GameManager.h"
#include "Battle/PlayerController.h"
#include "Battle/Weapon.h"
#include "Data/CfgChallenge.h"
#include "Managers/WeaponManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

// Once the scene has wired the rack and added its character.
void WeaponController::Start() {
    owner = GetComponent<CharacterControl>();
    player = GetComponent<PlayerController>();
    if (!weaponPoint) return;
    // Markers beyond 24 are ignored, and with fewer the remaining slots stay empty, which is why
    // later uses test a slot first.
    const int count = std::min(kSlots, weaponPoint->childCount());
    for (int i = 0; i < count; ++i) weaponSlots[i] = weaponPoint->GetChild(i);
}

void WeaponController::OnDestroy() {
    weaponList.clear();
    effectList.clear();
}

void WeaponController::InitWeapons() {
    const GameManager* game = GameManager::Instance();
    if (!game) return;
    for (const WeaponMeta& meta : game->weapons) AddWeapon(meta);
}

void WeaponController::InitNPCWeapons() {
    const GameManager* game = GameManager::Instance();
    const ChallengeData* row = CfgChallenge::Instance().GetRequiredData(game ? game->map : 0, "duel weapons");
    if (!row) return;
    // A row listing fewer than six weapons arms only those.
    std::string_view ids = row->weaponIds;
    for (int i = 0; i < kRack && !ids.empty(); ++i) {
        // For "4;10" the first round finds the separator at 1, takes "4" and leaves "10"; the
        // second finds none, takes "10" and empties the view, which ends the loop. An entry that
        // is not a number becomes 0, which AddWeapon refuses, though it still uses up one of the
        // six rounds.
        const std::size_t sep = ids.find(';');
        const std::string entry(ids.substr(0, sep));
        ids = sep == std::string_view::npos ? std::string_view() : ids.substr(sep + 1);
        WeaponMeta meta;
        meta.cfgId = std::atoi(entry.c_str());
        // One level from the row applies to all of the opponent's weapons.
        meta.level = row->weaponLevel;
        AddWeapon(meta);
    }
}

Weapon* WeaponController::AddWeapon(const WeaponMeta& data) {
    if (data.cfgId < 1 || data.cfgId > static_cast<int>(weaponTemplates.size())) return nullptr;
    const engine::Prefab* prefab = weaponTemplates[data.cfgId - 1];
    if (!prefab) return nullptr;
    Weapon* weapon = engine::Instantiate(*prefab)->GetComponent<Weapon>();
    if (!weapon) return nullptr;
    // The weapon joins the list first, so its size gives the index counted from 1 that Init
    // expects.
    weaponList.push_back(weapon);
    const int n = static_cast<int>(weaponList.size());
    weapon->Init(data, n, owner.get());
    // A seventh weapon or a later one shares the last slot, 17, with the sixth.
    const int slot = kSlotOrder[std::min(n, kRack) - 1];
    if (weaponSlots[slot]) weapon->transform()->set_position(weaponSlots[slot]->position());
    // An id is listed once, however many copies at five stars or more are carried.
    if (WeaponManager::GetStar(data.level) > kEffectiveStars &&
        std::find(effectList.begin(), effectList.end(), data.cfgId) == effectList.end()) {
        effectList.push_back(data.cfgId);
    }
    if (data.cfgId == kSnowmanWeapon) weapon->TriggerExEffect();
    return weapon;
}

Weapon* WeaponController::GetWeapon(int cfgId) const {
    const auto found = std::find_if(weaponList.begin(), weaponList.end(),
                                    [&](const Weapon* weapon) { return weapon->cfgId == cfgId; });
    return found != weaponList.end() ? *found : nullptr;
}

void WeaponController::UpdateAtk() {
    // A bonus of 0 leaves each weapon's own bonus alone and only recomputes its attack from the
    // owner's current one.
    for (Weapon* weapon : weaponList) weapon->UpdateAtk(0);
}

float WeaponController::GetAPS() const {
    float aps = 0;
    for (const Weapon* weapon : weaponList) {
        // Adds attacks per second times attack: cd 2, rate 1.5 and attack 40 give 30. Weapons
        // without a cool-down are left out to avoid dividing by zero.
        if (weapon->cd > 0) aps += weapon->GetCdRate() / weapon->cd * weapon->atk;
    }
    return aps;
}

engine::Vector3 WeaponController::GetSlotPos(int id) const {
    const bool known = id >= 0 && id < kSlots && weaponSlots[id];
    // An id out of range or an empty slot falls back to the position of the rack's own object.
    return known ? weaponSlots[id]->position() : transform()->position();
}

bool WeaponController::IsInEffective(int id) const {
    return std::find(effectList.begin(), effectList.end(), id) != effectList.end();
}

int WeaponController::GetStar(int id) const {
    const Weapon* weapon = GetWeapon(id);
    return weapon ? weapon->star : 0;
}

float WeaponController::GetAtk(int id) const {
    const Weapon* weapon = GetWeapon(id);
    return weapon ? weapon->atk : 0.f;
}

void WeaponController::SetCounter(int id, int counter) {
    if (Weapon* weapon = GetWeapon(id)) weapon->counter = counter;
}

void WeaponController::TriggerEffect(int id) {
    // Unlike the calls that go through GetWeapon, this reaches every copy of the id, as does
    // ResetTime.
    for (Weapon* weapon : weaponList) {
        if (weapon->cfgId == id) weapon->TriggerExEffect();
    }
}

void WeaponController::ResetTime(int id) {
    for (Weapon* weapon : weaponList) {
        if (weapon->cfgId == id) weapon->ResetTime();
    }
}

const engine::Prefab* WeaponController::GetEffect(int id, int index) const {
    const Weapon* weapon = GetWeapon(id);
    if (!weapon || index < 0 || index >= static_cast<int>(weapon->effectAnims.size())) return nullptr;
    return weapon->effectAnims[index];
}

// The weapons hang from the rest point, which falls behind a walking hero and catches up when it stops.
void WeaponController::Update() {
    if (!restPoint || !owner || gameObject()->tag() != "Player") return;
    engine::Vector3 local = restPoint->localPosition();
    const float dt = engine::Time::deltaTime();
    // No direction means the hero stands still. The point then needs 0.4 seconds to come from -1.3
    // to -0.7, while walking pushes it back over the same way in 0.12. The clamps keep it between
    // the two.
    if (owner->dir.sqrMagnitude() == 0) {
        local.z = std::min(local.z + kRestCatchUp * dt, kRestNear);
    } else {
        local.z = std::max(local.z - kRestFallBack * dt, kRestFar);
    }
    local.x = 0;
    restPoint->set_localPosition(local);
}

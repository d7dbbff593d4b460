/*
 * Turns damage, miss and pickup values into styled numbers over units. ShowHurt and ShowProp pick
 * the text, the transform to follow and the width, then both go through Show, which takes a text
 * object from the pool and starts it with the delay that the unit's DoWord returned. Pool and
 * template are checked again on each call, so a missing one just means no number appears.
 */
#include "Battle/HealthUIManager.h"

#include "Battle/GameManager.h"
#include "Battle/TxtHealth.h"
#include "Managers/ObjectPoolManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/i18n/Localization.h"

namespace {

constexpr int kArmour = 1;
constexpr int kMiss = -1;
constexpr int kHealth = 0;
constexpr int kHeal = 2;

std::string Rich(const std::string& text, const char* colour, int size) {
    return "<size=" + std::to_string(size) + "><color=" + colour + ">" + text + "</color></size>";
}

}  // namespace

// The stage matters only for a monster's non-armour hits: 25 at stage 0 is size 50, at stage 1
// size 60, at stage 2 size 65. A hit on the hero's side gets a minus sign and one size, so 25
// reads "-25".
std::string HealthUIManager::HurtText(int health, int type, bool isMonster, int stage) {
    const std::string number = std::to_string(health);
    if (isMonster) {
        if (type == kArmour) return Rich(number, "#5ADEFF", 50);
        if (stage == 0) return Rich(number, "#FFFFFF", 50);
        return Rich(number, "#FFD800", stage == 1 ? 60 : 65);
    }
    if (type == kMiss) return Rich(engine::Localization::Instance().Get("MISS"), "#E828FF", 60);
    return Rich("-" + number, type == kHealth ? "#FF2204" : "#5ADEFF", 60);
}

std::string HealthUIManager::PropText(int type, int count) {
    return Rich("+" + std::to_string(count), type == kHeal ? "#69EB3C" : "#FFFFFF", 50);
}

void HealthUIManager::Awake() {
    Singleton::Awake();
    // Only the instance the singleton kept registers, so a duplicate does not take over the units'
    // numbers.
    if (Instance() == this) Register(this);
}

// Hits come in bursts: the pool starts with enough texts for one.
void HealthUIManager::Start() {
    ObjectPoolManager* pool = ObjectPoolManager::Instance();
    if (!pool || !txtHealth) return;
    for (int i = 0; i < kPrefill; ++i) pool->RecycleObj(engine::Instantiate(*txtHealth, gameObject()));
}

void HealthUIManager::OnDestroy() {
    Unregister(this);
    Singleton::OnDestroy();
}

void HealthUIManager::ShowHurt(int health, CharacterControl* unit, int type, bool isMonster, int stage) {
    if (!unit) return;
    engine::Transform* follow = unit->transform();
    // A boss's numbers ride on its moving body.
    GameManager* game = GameManager::Instance();
    // The child count is tested before GetChild(0); a boss without children is followed by its
    // root like other monsters.
    if (isMonster && game && game->mode == BattleMode::Boss && follow->childCount() > 0) follow = follow->GetChild(0);
    Show(HurtText(health, type, isMonster, stage), follow, unit->DoWord(), kHurtWidth, false);
}

void HealthUIManager::ShowProp(int type, int count, CharacterControl* unit) {
    if (!unit) return;
    Show(PropText(type, count), unit->transform(), unit->DoWord(), kPropWidth, true);
}

void HealthUIManager::Show(const std::string& text, engine::Transform* follow, float delay, float width, bool withIcon) {
    ObjectPoolManager* pool = ObjectPoolManager::Instance();
    if (!pool || !txtHealth) return;
    engine::GameObject* object = pool->GetObj(*txtHealth, transform());
    auto* number = object ? object->GetComponent<TxtHealth>() : nullptr;
    if (!number) return;
    number->Init(text, follow, delay, width);
    // Set both ways on each use, because a pooled text keeps its last state: one that showed a
    // pickup would otherwise carry its icon into a damage number.
    if (number->content && number->content->childCount() > 1) number->content->GetChild(1)->gameObject()->SetActive(withIcon);
}

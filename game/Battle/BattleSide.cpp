/*
 * Sorts by tag first and by the unit's monster pointer second; an object without a
 * CharacterControl, or with any other tag, gives null for both sides.
 */
#include "Battle/BattleSide.h"

#include "Battle/EnemyController.h"
#include "engine/core/GameObject.h"

CharacterControl* BattleSide::Member(const engine::GameObject& touched, bool heroSide) {
    auto* unit = touched.GetComponent<CharacterControl>();
    if (!unit) return nullptr;
    const bool tagPlayer = touched.CompareTag("Player");
    const bool opponent = tagPlayer && unit->monster;
    const bool heroes = (tagPlayer && !opponent) || touched.CompareTag("Minion");
    const bool monsters = touched.CompareTag("Enemy") || opponent;
    return (heroSide ? heroes : monsters) ? unit : nullptr;
}

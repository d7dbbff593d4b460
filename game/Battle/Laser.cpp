/*
 * Turns trigger contacts into damage while isEffect is on. OnEnable opens that window and forgets
 * earlier victims, so a reused beam starts afresh; Update closes it by age.
 */
#include "Battle/Laser.h"

#include <algorithm>

#include "Battle/BattleSide.h"
#include "Battle/CharacterControl.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"

namespace {

constexpr std::size_t kVictims = 8;

}  // namespace

// Clearing the list keeps this capacity, so a reused beam records up to eight victims without
// allocating.
void Laser::Awake() { struck.reserve(kVictims); }

void Laser::OnEnable() {
    isEffect = true;
    age = 0;
    struck.clear();
}

void Laser::Update() {
    if (!isEffect) return;
    age += engine::Time::deltaTime();
    if (age >= kWindowSeconds) isEffect = false;
}

void Laser::OnTriggerEnter(engine::Collider* other) {
    if (!isEffect || !other) return;
    CharacterControl* victim = BattleSide::Member(*other->gameObject(), isAffectPlayer);
    if (!victim) return;
    const engine::Ref<CharacterControl> ref(victim);
    if (std::find(struck.begin(), struck.end(), ref) != struck.end()) return;
    struck.push_back(ref);
    victim->Hurt(dmg, isAffectPlayer ? DmgSourceType::Enemy : DmgSourceType::Player, elementType, 0, false);
    // Closing the window here makes later contacts stop at the first check, even before the time
    // is up.
    if (isDestroyOnHit) isEffect = false;
}

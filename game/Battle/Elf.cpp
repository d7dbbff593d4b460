/*
 * Turns a spirit's hit into an effect picked by spiritId and keeps the weapon's elfList in step
 * with the spirits in flight. Init adds the spirit to that list, and OnDisable removes every entry
 * of it, including those a repeated Init has added. Hit strikes or splashes at once, except that
 * the chain spirit also sends out bolts whose damage lands after their flight.
 */
#include "Battle/Elf.h"

#include <algorithm>

#include "Battle/Bullet.h"
#include "Battle/CharacterControl.h"
#include "Battle/EnemyController.h"
#include "Battle/GroundManager.h"
#include "Battle/Weapon.h"
#include "Managers/ObjectPoolManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/DOTween.h"

namespace {

using engine::Vector3;

enum Spirit : int { kFire = 31, kBurn = 32, kThunder = 33, kFrost = 34, kPoison = 35, kChain = 37 };

// The splash target for the side of the unit it is called on: called on a struck monster, it
// reaches the monsters.
constexpr int kOwnSide = 0;
constexpr int kSplashCount = 2;

}  // namespace

void Elf::Init(Weapon* w) {
    weapon = w;
    if (w) w->elfList.emplace_back(this);
}

void Elf::Hit(CharacterControl* character, float atk) {
    if (!character) return;
    switch (spiritId) {
        case kFire:
            character->Hurt(2 * atk, DmgSourceType::Player, ElementType::Fire, 0, false);
            break;
        case kBurn:
            character->Splash(atk, kOwnSide, ElementType::Non, kSplashRange, BuffType::Burn, kSplashCount, 0);
            break;
        case kThunder:
            character->Splash(atk, kOwnSide, ElementType::Thunder, kSplashRange, BuffType::Non, kSplashCount, 0);
            break;
        case kFrost:
            // The ice damage falls on the victim alone; the splash deals none and just spreads
            // Frozen.
            character->Hurt(atk, DmgSourceType::Player, ElementType::Ice, 0, false);
            character->Splash(0, kOwnSide, ElementType::Non, kSplashRange, BuffType::Frozen, kSplashCount, 0);
            break;
        case kPoison:
            character->Splash(atk, kOwnSide, ElementType::Non, kSplashRange, BuffType::Poison, kSplashCount, 0);
            break;
        case kChain:
            // Chain reads its bolt from the weapon, so without a weapon this hit does nothing.
            if (weapon) Chain(*character, atk);
            break;
        default:
            break;
    }
}

// The victim is struck, then a bolt hops from it to each of the four monsters nearest to it.
void Elf::Chain(CharacterControl& victim, float atk) {
    // An atk of 10 passes 8 to the victim and 8 again for each hop; the hops do not weaken.
    const float dmg = kChainFactor * atk;
    victim.Hurt(dmg, DmgSourceType::Player, ElementType::Thunder, 0, false);
    ObjectPoolManager* pool = ObjectPoolManager::Instance();
    // The bolt is the weapon's second effect. Without it, or without a pool, the hops still do
    // their damage after the same delay.
    const engine::Prefab* bolt = weapon->effectAnims.size() > 1 ? weapon->effectAnims[1] : nullptr;
    const Bullet* shot = GetComponent<Bullet>();
    const engine::Prefab* strike = shot ? shot->hitAnim : nullptr;
    std::vector<EnemyController*>& nearest = victim.GetNearestMonsters(kChainHops);
    for (EnemyController* monster : nearest) {
        // The monster can be gone before the bolt arrives, so the landing holds a Ref and tests
        // it.
        engine::Ref<EnemyController> next(monster);
        // The pool is asked again on arrival: the hop may outlive the scene.
        auto land = [next, dmg, strike] {
            if (!next) return;
            next->Hurt(dmg, DmgSourceType::Player, ElementType::Thunder, 0, false);
            ObjectPoolManager* owner = ObjectPoolManager::Instance();
            if (owner && strike) owner->GetObj(*strike, next->transform());
        };
        engine::GameObject* hop = pool && bolt ? pool->GetObj(*bolt, victim.transform()) : nullptr;
        if (!hop) {
            engine::DOTween::DelayedCall(kHopSeconds, land);
            continue;
        }
        hop->transform()->LookAt(monster->transform()->position());
        engine::Ref<engine::GameObject> flying(hop);
        engine::DOMove(hop->transform(), monster->transform()->position() + Vector3(0, kHopLift, 0), kHopSeconds)
            .OnComplete([flying, land] {
                ObjectPoolManager* owner = ObjectPoolManager::Instance();
                if (owner && flying) owner->RecycleObj(flying.get());
                land();
            });
    }
    // The list is the victim's own, reused by its next search, so no monster pointers are left
    // behind in it.
    nearest.clear();
}

void Elf::OnDisable() {
    // A spirit hidden while the arena is torn down summons nothing.
    if (!GroundManager::Instance() || !weapon) return;
    std::vector<engine::Ref<Elf>>& spirits = weapon->elfList;
    // Dead references go too, because the search below reads the remaining ones without a test.
    std::erase_if(spirits, [this](const engine::Ref<Elf>& spirit) { return !spirit || spirit.get() == this; });
    const bool kindLeft = std::any_of(spirits.begin(), spirits.end(),
                                      [this](const engine::Ref<Elf>& spirit) { return spirit->spiritId == spiritId; });
    // Spirits with another id that are still flying do not hold this call back.
    if (!kindLeft) weapon->SummonSpiritRig(false);
}

/*
 * Runs the life of one pooled effect by its count. OnEnable zeroes the count and starts the tick,
 * AddCount fills it, and UpdateTime spends it one by one. A shield skips the tick and loses its
 * stacks through RemoveCount alone. At zero the buff leaves through its controller's Drop. The
 * hero's weapons decide the doubled ticks and the spreading, while the shield's blast asks the
 * weapons of the unit that carries it.
 */
#include "Battle/Buff.h"

#include <algorithm>

#include "Battle/BuffController.h"
#include "Battle/CharacterControl.h"
#include "Battle/GameManager.h"
#include "Managers/ObjectPoolManager.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace {

constexpr float kBurnFactor = 0.6f;
constexpr float kPoisonFactor = 0.3f;
constexpr int kBurnWeapon = 30;
constexpr int kPoisonWeapon = 13;
constexpr int kShieldWeapon = 11;
constexpr int kBurnPoisonWeapon = 39;
constexpr int kStrongerStars = 3;
constexpr float kSpreadChance = 0.3f;
constexpr float kSpreadRange = 1.f;
constexpr int kSpreadTicks = 2;  // the splash makes it 3
constexpr int kAddedPoison = 3;
constexpr float kShieldBlastRange = 3.f;

UnitWeapons* HeroWeapons() {
    GameManager* game = GameManager::Instance();
    CharacterControl* hero = game ? game->player.get() : nullptr;
    return hero ? hero->weaponController.get() : nullptr;
}

bool HeroHas(int weaponId) {
    UnitWeapons* weapons = HeroWeapons();
    return weapons && weapons->IsInEffective(weaponId);
}

// The doubled tick on monsters, from the hero's weapon at 3 stars or more.
float MonsterFactor(const CharacterControl* unit, int weaponId) {
    UnitWeapons* weapons = HeroWeapons();
    return unit->IsMonster() && weapons && weapons->GetStar(weaponId) >= kStrongerStars ? 2.f : 1.f;
}

// Shows a pooled copy of the effect under parent for a moment.
void ShowEffect(const engine::Prefab* effect, engine::Transform* parent) {
    ObjectPoolManager* pool = ObjectPoolManager::Instance();
    if (pool && effect) CharacterControl::ShowForAMoment(pool->GetObj(*effect, parent));
}

}  // namespace

void Buff::OnEnable() {
    characterControl = GetComponentInParent<CharacterControl>();
    count = 0;
    // The repeat has no delay, so a burn of 3 ticks strikes at about 0, 1 and 2 seconds and leaves
    // with the third.
    InvokeRepeating("UpdateTime", &Buff::UpdateTime, 0.f, kTickSeconds);
}

// The pool deactivates a buff that leaves; timers outlive deactivation, so the tick stops here.
void Buff::OnDisable() { CancelInvoke("UpdateTime"); }

void Buff::AddCount(int num, bool isNew, float casterDmg) {
    characterControl = GetComponentInParent<CharacterControl>();
    // Burn, Poison and Invincible add up (2 left and 3 more make 5), a shield stops at its cap (4
    // and 3 make 5), and the other kinds take the new number in place of the old.
    switch (type) {
        case BuffType::Burn:
        case BuffType::Poison:
        case BuffType::Invincible:
            count += num;
            break;
        case BuffType::Sheild:
            count = std::min(count + num, kMaxShield);
            break;
        default:
            count = num;
            break;
    }
    casterAtk = std::max(casterAtk, casterDmg);
    CheckBuffAdd(isNew);
}

void Buff::CheckBuffAdd(bool isNew) {
    CharacterControl* unit = characterControl.get();
    if (!unit) return;
    if (type == BuffType::Sheild && isNew && !unit->IsMonster() && unit->weaponController) {
        unit->weaponController->ResetTime(kShieldWeapon);
    }
    // Refreshing a burn brings the poison too, not just the first one. The burn is already listed
    // by now, so this nested AddBuff may grow the list.
    if (type == BuffType::Burn && unit->IsMonster() && HeroHas(kBurnPoisonWeapon) && unit->buffController) {
        unit->buffController->AddBuff(BuffType::Poison, kAddedPoison, casterAtk);
    }
    if (type == BuffType::Sheild) ShowEffect(derivatives[0], transform());
}

void Buff::UpdateTime() {
    if (type == BuffType::Sheild) return;
    // Damage comes before the subtraction, as poison reads count: 3 ticks deal 0.3 * (3 + 2 + 1) =
    // 1.8 times the attack, before the star factor and Hurt's own changes.
    DoTrigger();
    RemoveCount(1);
}

void Buff::DoTrigger() {
    CharacterControl* unit = characterControl.get();
    if (!unit) return;
    if (type == BuffType::Burn) {
        unit->Hurt(casterAtk * kBurnFactor * MonsterFactor(unit, kBurnWeapon), DmgSourceType::Buff, ElementType::Fire,
                   0, false);
        Spread(kBurnWeapon);
    } else if (type == BuffType::Poison) {
        unit->Hurt(casterAtk * kPoisonFactor * static_cast<float>(count) * MonsterFactor(unit, kPoisonWeapon),
                   DmgSourceType::Buff, ElementType::Non, 0, false);
        Spread(kPoisonWeapon);
    }
}

void Buff::Spread(int weaponId) {
    if (!HeroHas(weaponId) || engine::Random::value() >= kSpreadChance) return;
    if (CharacterControl* unit = characterControl.get()) {
        // Target 0 is the unit's own side. The attack is passed on as the strength of the new
        // effect, not as direct damage.
        unit->Splash(casterAtk, 0, ElementType::Non, kSpreadRange, type, kSpreadTicks, 0);
    }
}

void Buff::RemoveCount(int num) {
    count -= num;
    // Called before the count is tested, so a shield that loses one of several stacks still sets
    // off its blast.
    CheckBuffRemove();
    if (count > 0) return;
    CharacterControl* unit = characterControl.get();
    BuffController* controller = unit ? unit->buffController.get() : GetComponentInParent<BuffController>();
    if (controller) {
        controller->Drop(this);
    } else {
        // Cleared for the next use: AddCount keeps the larger attack, so an old one would carry
        // over.
        casterAtk = 0;
        if (ObjectPoolManager* pool = ObjectPoolManager::Instance()) pool->RecycleObj(gameObject());
    }
}

void Buff::CheckBuffRemove() {
    if (type != BuffType::Sheild) return;
    if (count <= 0) ShowEffect(derivatives[1], transform());
    CharacterControl* unit = characterControl.get();
    if (!unit || !unit->weaponController || !unit->weaponController->IsInEffective(kShieldWeapon)) return;
    if (ObjectPoolManager* pool = ObjectPoolManager::Instance()) {
        if (const engine::Prefab* blast = unit->weaponController->GetEffect(kShieldWeapon, 1)) {
            CharacterControl::ShowForAMoment(pool->GetObj(*blast, unit->transform()));
        }
    }
    // Strikes the other side with twice the weapon's attack, once per call however many stacks
    // went.
    unit->Splash(unit->weaponController->GetAtk(kShieldWeapon) * 2, 1, ElementType::Non, kShieldBlastRange,
                 BuffType::Non, 2, 0);
}

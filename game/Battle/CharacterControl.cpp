/*
 * Holds the health rules shared by the hero, the minions and the monsters. Hurt takes a hit
 * through the blocks, then the factors, then armour before health; Heal and Revive raise health,
 * and all three report to CheckHpChanged for the weapons, the boss bar and the monster. Hurt only
 * starts a death, and DieLater carries it out a frame later through HeroDefeat or DoDie. Splash
 * reaches the units around by calling their Hurt, Heal or AddBuff. GetNearestMonsters answers in
 * the shared nearMonsterList, so a result lasts until the next call at most.
 */
#include "Battle/CharacterControl.h"

#include <algorithm>
#include <cmath>

#include "Battle/BuffController.h"
#include "Battle/EnemyController.h"
#include "Battle/GameManager.h"
#include "Battle/GroundManager.h"
#include "Managers/ObjectPoolManager.h"
#include "UI/BattleAtmosphere.h"
#include "UI/UIManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/tween/DOTween.h"

namespace {

using engine::Vector3;

// The rack's weapons that answer the unit's hits, heals and health.
constexpr int kHalvingWeapon = 43;
constexpr std::array<int, 3> kHurtWeapons{37, 47, 48};
constexpr int kHealDoubler = 5;
constexpr int kArmorDoubler = 7;
constexpr int kBoltWeapon = 16;
constexpr int kHealWeapon = 36;
constexpr int kHealthWeapon = 14;
constexpr int kMissingHealthWeapon = 17;
constexpr int kBolts = 3;
constexpr float kBoltFlight = 0.2f;
constexpr float kBoltLift = 0.5f;
constexpr float kBoltFactor = 5.f;
constexpr float kHalvingChance = 0.4f;
constexpr float kStoneChance = 0.3f;
constexpr int kStoneEffect = 15;
constexpr float kReviveBlastFactor = 30.f;
constexpr float kReviveBlastFloor = 10.f;
constexpr float kReviveBlastRange = 3.f;
constexpr int kReviveInvincible = 2;
constexpr int kSplashedTicks = 3;
constexpr float kDefeatSlowMotion = 0.25f;
constexpr float kStageDefeatDelay = 2.f;
constexpr float kDefeatDelay = 1.f;
constexpr float kZeroLength = 0.00001f;

int Shown(float part) { return engine::Mathf::RoundToInt(part); }

// Walks the arena's own list, so a visitor must not add or remove monsters; Splash copies the
// units first and acts afterwards.
template <class Visit>
void ForEachMonster(Visit&& visit) {
    if (GroundManager* ground = GroundManager::Instance()) {
        for (EnemyController* monster : ground->enemyList) visit(monster);
    }
}

}  // namespace

void CharacterControl::Awake() {
    cc = GetComponent<engine::CharacterController>();
    anim = GetComponent<engine::Animator>();
    buffController = GetComponent<BuffController>();
    monster = GetComponent<EnemyController>();
    weaponController = GetComponent<UnitWeapons>();
    if (gameObject()->transform()->childCount() > 0) body = transform()->GetChild(0);
}

void CharacterControl::OnDestroy() { nearMonsterList.clear(); }

bool CharacterControl::IsHero() const {
    const GameManager* game = GameManager::Instance();
    return game && game->player.get() == this && !monster;
}

bool CharacterControl::IsMonster() const { return static_cast<bool>(monster); }

bool CharacterControl::HasEffective(int weaponId) const {
    return weaponController && weaponController->IsInEffective(weaponId);
}

// Only the hero has a bar on the HUD: another unit's values would show as the hero's.
void CharacterControl::RefreshHeroBar() {
    if (!IsHero()) return;
    if (UIManager* hud = UIManager::Instance()) hud->UpdateHealth(hp, hpMax, armor);
}

// Callers pass type -1 for a dodge, 0 for health or a blocked hit and 1 for armour; stage 1 marks
// a critical hit on a monster's health.
void CharacterControl::ShowHurt(int health, int type, bool isMonster, int stage) {
    if (UnitNumbers* numbers = UnitNumbers::Instance()) numbers->ShowHurt(health, this, type, isMonster, stage);
}

void CharacterControl::Hurt(float dmg, DmgSourceType source, ElementType type, float bonus, bool isCrit) {
    GameManager* game = GameManager::Instance();
    if (!game || game->isNoDmg) return;
    if (game->state != BattleState::Fighting && game->state != BattleState::Won) return;
    const bool hero = IsHero();
    if (hero) {
        if (game->state == BattleState::Won) return;
        // In this mode one hit starts the hero's death. It comes before the tests for damage,
        // invincibility, dodge and shield, so even a hit of 0 counts.
        if (game->mode == BattleMode::Boss) {
            Die(type, true);
            return;
        }
    }
    // Death waits a frame, so more hits can reach a unit already at 0 or less; this test keeps
    // them from starting a second death.
    if (dmg <= 0 || hp <= 0 || !buffController) return;
    if (buffController->IsHaveBuff(BuffType::Invincible)) {
        ShowHurt(0, 0, false, 0);
        return;
    }
    if (hero && engine::Random::value() < dodge) {
        ShowHurt(0, -1, false, 0);
        return;
    }
    // Tested after invincibility and dodge, so a hit stopped by those costs no stack. One stack
    // takes a whole hit of any size.
    if (buffController->IsHaveBuff(BuffType::Sheild)) {
        buffController->RemoveBuff(BuffType::Sheild, 1);
        ShowHurt(0, 0, false, 0);
        return;
    }
    // The shares add up before they multiply: bonus 0.5 on a vulnerable hero with defBonus 0.2
    // gives 1 + 0.5 + 1 - 0.2 = 2.3.
    float factor = 1 + bonus + (buffController->IsHaveBuff(BuffType::Vulnerable) ? 1.f : 0.f) - (hero ? defBonus : 0.f);
    // A defence above the bonus would turn the hit into a heal of armour and health.
    factor = std::max(factor, 0.f);
    float d = dmg * factor;
    if (HasEffective(kHalvingWeapon) && engine::Random::value() < kHalvingChance) d *= 0.5f;
    // The hero's element bonus counts for whatever hurts a monster, buff ticks included: 40 with a
    // bonus of 0.25 becomes 50.
    if (IsMonster()) {
        if (CharacterControl* player = game->player.get()) d *= 1 + player->elementBonus[static_cast<int>(type)];
    }

    float armorPart = d;
    float healthPart = 0;
    // Only what armour can't absorb reaches health: 30 against 20 armour gives armorPart 20 and
    // healthPart 10. hp may fall below 0.
    if (d <= armor) {
        armor -= d;
    } else {
        healthPart = d - armor;
        armorPart = armor;
        armor = 0;
        hp -= healthPart;
    }

    if (hero) {
        CheckHurt(healthPart, source, type);
        RefreshHeroBar();
        if (armorPart > 0) ShowHurt(Shown(armorPart), 1, false, 0);
        if (healthPart > 0) ShowHurt(Shown(healthPart), 0, false, 0);
    } else if (IsMonster()) {
        CheckHurt(healthPart, source, type);
        if (armorPart > 0) ShowHurt(Shown(armorPart), 1, true, 0);
        if (healthPart > 0) ShowHurt(Shown(healthPart), 0, true, isCrit ? 1 : 0);
    } else {
        ShowHurt(Shown(healthPart), 0, false, 0);
    }
    CheckHpChanged();
    // Blocked hits never get this far, but a deadly one does, since Die comes last.
    if (weaponController) {
        for (int id : kHurtWeapons) weaponController->TriggerEffect(id);
    }
    if (hp <= 0) Die(type, isCrit);
}

void CharacterControl::ShowForAMoment(engine::GameObject* effect) {
    if (!effect) return;
    engine::Ref<engine::GameObject> shown(effect);
    // The pool is asked again then: the effect may outlive the scene.
    engine::DOTween::DelayedCall(kEffectSeconds, [shown] {
        ObjectPoolManager* pool = ObjectPoolManager::Instance();
        if (pool && shown && shown->activeSelf()) pool->RecycleObj(shown.get());
    });
}

// Does nothing here. Hurt calls it for the hero and the monsters once armour and health have
// changed, before the numbers appear.
void CharacterControl::CheckHurt(float, DmgSourceType, ElementType) {}

// Does nothing here. DieLater runs it for other units, and HeroDefeat for the hero while the
// object is still active.
void CharacterControl::DoDie(ElementType, bool) {}

void CharacterControl::Die(ElementType type, bool isCrit) { StartCoroutine(DieLater(type, isCrit)); }

engine::Routine CharacterControl::DieLater(ElementType type, bool isCrit) {
    // The wait lets the caller of Hurt finish: Splash still reads the victim's hp, and a buff's
    // tick still has to take off its count.
    co_await engine::NextFrame();
    if (IsHero()) {
        GameManager* game = GameManager::Instance();
        // Read after the wait; when set, the hero stays in the battle even with hp at 0 or less.
        if (!game || !game->isUndead) HeroDefeat();
    } else {
        DoDie(type, isCrit);
    }
    nearMonsterList.clear();
}

void CharacterControl::HeroDefeat() {
    DoDie(ElementType::Non, true);
    gameObject()->SetActive(false);
    UIManager* hud = UIManager::Instance();
    if (hud && hud->atmosphere) hud->atmosphere->ShowBig();
    GameManager* game = GameManager::Instance();
    if (!game) return;
    // From here on Hurt returns at once for every unit, so nobody is damaged during the slow
    // motion.
    game->state = BattleState::Lost;
    game->SetTimeScale(kDefeatSlowMotion);
    // Real time: the slow motion must not stretch the wait.
    const float delay = game->mode == BattleMode::Stage ? kStageDefeatDelay : kDefeatDelay;
    engine::DOTween::DelayedCall(
        delay,
        [] {
            if (GameManager* game = GameManager::Instance()) game->SetTimeScale(1);
            if (UIManager* hud = UIManager::Instance()) hud->ShowEnd(-1);
        },
        true);
}

void CharacterControl::CheckHpChanged() {
    if (weaponController) {
        if (weaponController->IsInEffective(kHealthWeapon)) weaponController->TriggerEffect(kHealthWeapon);
        if (weaponController->IsInEffective(kMissingHealthWeapon)) {
            // One step for each 2 % of health missing: 60 of 100 gives 40 * 50 / 100 = 20. A
            // deadly hit can pass 50, as -10 of 100 gives 55. hpMax must not be 0.
            weaponController->SetCounter(kMissingHealthWeapon,
                                         static_cast<int>(std::floor((hpMax - hp) * 50 / hpMax)));
        }
    }
    if (!monster) return;
    if (hp <= 0) {
        // At 0 or less this replaces the bar's update, and on a deadly hit it runs before Die.
        monster->CheckDied();
    } else if (monster->monsterType > 1) {
        if (UIManager* hud = UIManager::Instance()) hud->UpdateBossHp(hp / hpMax);
    }
}

void CharacterControl::Heal(float heal) {
    if (heal <= 0) return;
    // Doubled before anything reads it, so the bolts and the shown number follow: a heal of 10
    // becomes 20, and a bolt then deals 100.
    if (IsHero() && HasEffective(kHealDoubler)) heal *= 2;
    if (weaponController) {
        if (weaponController->IsInEffective(kBoltWeapon)) StrikeWithBolts(heal);
        weaponController->TriggerEffect(kHealWeapon);
    }
    // The cap cuts only the health gained; the bolts and the number use the whole heal.
    hp = std::min(hp + heal, hpMax);
    RefreshHeroBar();
    CheckHpChanged();
    if (ObjectPoolManager* pool = ObjectPoolManager::Instance()) ShowForAMoment(pool->GetObj("Heal", transform()));
    if (UnitNumbers* numbers = UnitNumbers::Instance()) numbers->ShowProp(2, Shown(heal), this);
}

// Strikes up to 3 of the nearest monsters for 5 times the heal each. The damage waits for the
// landing, and nothing inside the loop may call GetNearestMonsters, whose list is being walked.
void CharacterControl::StrikeWithBolts(float heal) {
    ObjectPoolManager* pool = ObjectPoolManager::Instance();
    const engine::Prefab* bolt = weaponController->GetEffect(kBoltWeapon, 0);
    const engine::Prefab* strike = weaponController->GetEffect(kBoltWeapon, 1);
    for (EnemyController* target : GetNearestMonsters(kBolts)) {
        engine::Ref<EnemyController> victim(target);
        const float dmg = heal * kBoltFactor;
        // The pool is asked again on landing: the bolt may outlive the scene.
        auto land = [victim, dmg, strike] {
            if (!victim) return;
            victim->Hurt(dmg, DmgSourceType::Player, ElementType::Thunder, 0, false);
            ObjectPoolManager* owner = ObjectPoolManager::Instance();
            if (owner && strike) ShowForAMoment(owner->GetObj(*strike, victim->transform()));
        };
        // With nothing to fly, the damage still comes after the same 0.2 s.
        engine::GameObject* flying = pool && bolt ? pool->GetObj(*bolt, transform()->position()) : nullptr;
        if (!flying) {
            engine::DOTween::DelayedCall(kBoltFlight, land);
            continue;
        }
        engine::Ref<engine::GameObject> shot(flying);
        // Aimed at where the target stands now; the hit counts even if it has moved since.
        engine::DOMove(flying->transform(), target->transform()->position() + Vector3(0, kBoltLift, 0), kBoltFlight)
            .OnComplete([shot, land] {
                ObjectPoolManager* owner = ObjectPoolManager::Instance();
                if (owner && shot) owner->RecycleObj(shot.get());
                land();
            });
    }
    nearMonsterList.clear();
}

void CharacterControl::AddArmor(float add) {
    if (IsHero() && HasEffective(kArmorDoubler)) add *= 2;
    // hpMax caps armour as well: 90 of 100 plus 10 doubled to 20 stops at 100.
    armor = std::min(armor + add, hpMax);
    RefreshHeroBar();
}

void CharacterControl::AddHpMax(float add) {
    // Raised first so that the heal has room: 80 of 100 with 20 added becomes 100 of 120, or 120
    // when the hero's heals are doubled.
    hpMax += add;
    Heal(add);
}

void CharacterControl::Revive() {
    gameObject()->SetActive(true);
    // Set directly and not through Heal, so a revive is not doubled and strikes no bolts.
    hp = hpMax;
    RefreshHeroBar();
    CheckHpChanged();
    if (ObjectPoolManager* pool = ObjectPoolManager::Instance()) ShowForAMoment(pool->GetObj("Transport", transform()));
    if (buffController) buffController->AddBuff(BuffType::Invincible, kReviveInvincible, 0);
    if (IsHero()) {
        // The floor lifts a weak hero's blast: attack 5 gives 10 * 30 = 300, attack 20 gives 600.
        Splash(std::max(atk, kReviveBlastFloor) * kReviveBlastFactor, 1, ElementType::Non, kReviveBlastRange,
               BuffType::Non, 2, 0);
    }
}

int CharacterControl::Splash(float dmg, int target, ElementType type, float range, BuffType bfType, int bfCount,
                             int exEffect) {
    // target is seen from this unit: 1 is the other side, 0 its own. For a monster, 1 therefore
    // means the hero's side and 0 the monsters.
    const bool monsters = (target == 1 && !IsMonster()) || (target == 0 && IsMonster());
    // A copy: units the splash kills leave the arena's sets during the walk.
    std::vector<engine::Ref<CharacterControl>> reached;
    if (monsters) {
        ForEachMonster([&](EnemyController* m) { reached.emplace_back(m); });
    } else if (GameManager* game = GameManager::Instance()) {
        for (CharacterControl* friendly : game->GetFriendlyCharacters()) reached.emplace_back(friendly);
    }
    const Vector3 centre = transform()->position();
    int count = 0;
    for (const engine::Ref<CharacterControl>& ref : reached) {
        CharacterControl* member = ref.get();
        if (!member || member->hp <= 0) continue;
        // The added 1 widens the given range: 3 reaches a unit at 3.9 but not one at 4.
        if (Vector3::Distance(member->transform()->position(), centre) >= range + 1) continue;
        ++count;
        if (bfType == BuffType::Non) {
            // The sign picks the effect: 20 hurts, -20 heals by 20, and 0 only counts the unit.
            if (dmg > 0) {
                member->Hurt(dmg, DmgSourceType::Player, type, 0, false);
            } else if (dmg < 0) {
                member->Heal(-dmg);
            }
            // hp is already current, although the death itself follows a frame later. Past this
            // point the unit was brought down, and only effect 15 on a monster can call up a stone
            // figure.
            if (member->hp > 0) continue;
            if (exEffect == kStoneEffect && member->monster && engine::Random::value() < kStoneChance) {
                member->monster->SummonStoneFigure();
            }
        } else {
            // Burn and poison get 3 ticks whatever the caller asked for, and dmg becomes the
            // attack behind the buff.
            if (bfType == BuffType::Burn || bfType == BuffType::Poison) bfCount = kSplashedTicks;
            if (member->buffController) member->buffController->AddBuff(bfType, bfCount, dmg);
        }
    }
    return count;
}

EnemyController* CharacterControl::GetNearestMonster() {
    EnemyController* nearest = nullptr;
    float best = kSearchRange;
    const Vector3 here = transform()->position();
    ForEachMonster([&](EnemyController* m) {
        if (m->hp <= 0) return;
        const float d = Vector3::Distance(m->transform()->position(), here);
        if (d < best) {
            best = d;
            nearest = m;
        }
    });
    return nearest;
}

std::vector<EnemyController*>& CharacterControl::GetNearestMonsters(int count) {
    nearMonsterList.clear();
    const Vector3 here = transform()->position();
    // Each pass takes the nearest living monster not yet chosen, so the list runs from near to far
    // and stops early when nobody is left in range. Monsters at 5, 2 and 9 with a count of 2 give
    // those at 2 and 5.
    for (int i = 0; i < count; ++i) {
        EnemyController* nearest = nullptr;
        float best = kSearchRange;
        ForEachMonster([&](EnemyController* m) {
            if (m == this || m->hp <= 0) return;
            if (std::find(nearMonsterList.begin(), nearMonsterList.end(), m) != nearMonsterList.end()) return;
            const float d = Vector3::Distance(m->transform()->position(), here);
            if (d < best) {
                best = d;
                nearest = m;
            }
        });
        if (!nearest) break;
        nearMonsterList.push_back(nearest);
    }
    return nearMonsterList;
}

void CharacterControl::DoRepel(const Vector3& startPos, float power) {
    if (!cc) return;
    Vector3 away = transform()->position() - startPos;
    // The push stays level. An offset of (3, 0, 4) has length 5 and becomes (0.6, 0, 0.8), so
    // power 2 moves the unit by 2. At almost the same spot there is no direction, hence no push
    // and no division by 0.
    away.y = 0;
    const float length = away.magnitude();
    away = length > kZeroLength ? away / length : Vector3::zero();
    cc->Move(away * power);
}

// Returns how long to wait so that words come kWordGap apart. After a quiet spell, three calls at
// one moment get 0, one gap and two gaps. wordTime is the latest slot taken and may lie in the
// future, which queues later calls behind it.
float CharacterControl::DoWord() {
    const float now = engine::Time::time();
    if (now - wordTime > kWordGap) {
        wordTime = now;
    } else {
        wordTime += kWordGap;
    }
    return wordTime - now;
}

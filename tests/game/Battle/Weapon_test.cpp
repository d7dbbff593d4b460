/*
 * Follows a hero's weapons from their numbers through target search, cast and hit to the
 * cool-down, together with the rack that holds them and the hero's own gun. Tests arm the hero
 * through HeroArena, place still monsters and step frames until something happens. Much of it
 * turns on the monster's willDmg: a cast adds the coming damage there, the hit takes it off again,
 * and the search passes over a monster whose health is already covered. The duel works without
 * this reservation.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/Battle/HeroArena.h"

namespace {

using unit_arena::HeroArena;

struct Level {
    int cfgId;
    int level;
    float atkRate;  // the weapon's own attack at the level
    int star;
};

// Weapon 1: attack 7, growth 2; weapon 2: attack 24, growth 5. The bands from level 10 on
// multiply the linear attack.
TEST(WeaponNumbersTest, AWeaponTakesItsAttackAndStarsFromItsRowAndLevel) {
    // The rows sit on both sides of the band edges. Level 9 is 7 + 8 * 2 = 23 with no factor, and
    // level 10 is (7 + 9 * 2) * 1.43 = 35.75. Stars do not follow the same edges: level 44 already
    // has four stars but still the factor 1.76 of level 25, and 2.375 starts at 45.
    test::World world;
    HeroArena heroes(world);
    PlayerController* hero = heroes.MakeHero();
    for (const Level& c : {Level{1, 1, 7, 1}, Level{1, 9, 23, 1}, Level{1, 10, 35.75f, 2}, Level{1, 24, 75.79f, 2},
                           Level{1, 25, 96.8f, 3}, Level{1, 44, 163.68f, 4}, Level{1, 45, 225.625f, 4},
                           Level{1, 59, 292.125f, 4}, Level{1, 60, 343.75f, 5}, Level{1, 79, 448.25f, 5},
                           Level{1, 80, 598.125f, 6}, Level{1, 100, 743.125f, 6}, Level{2, 1, 24, 1},
                           Level{2, 60, 877.25f, 5}}) {
        SCOPED_TRACE("weapon " + std::to_string(c.cfgId) + " level " + std::to_string(c.level));
        Weapon* weapon = heroes.Arm(hero, c.cfgId, c.level);
        ASSERT_NE(weapon, nullptr);
        EXPECT_NEAR(weapon->atkRate, c.atkRate, 1e-3f);
        EXPECT_NEAR(weapon->atk, c.atkRate + 10, 1e-3f) << "plus the hero's attack";
        EXPECT_EQ(weapon->star, c.star);
    }
    // The last two rows armed weapon 2 on this hero, so the rack still holds it for the checks of
    // its fixed values.
    const Weapon* ice = HeroArena::RackOf(hero).GetWeapon(2);
    EXPECT_EQ(ice->type, ElementType::Ice);
    EXPECT_FLOAT_EQ(ice->range, 4);
    EXPECT_FLOAT_EQ(ice->cd, 1.6f);
    EXPECT_FLOAT_EQ(ice->repel, 0.8f);
    EXPECT_EQ(ice->tags, 1);
}

class WeaponTest : public ::testing::Test {
protected:
    // The order of these members matters: the heroes need the world, the hero needs the heroes,
    // and arena refers into the heroes. Members are initialised in the order of declaration.
    test::World world;
    HeroArena heroes{world};
    PlayerController* hero = heroes.MakeHero();
    unit_arena::Arena& arena = heroes.arena;

    // Frames stepped until `done`, 0 when it never came within `limit`.
    int StepUntil(const std::function<bool()>& done, int limit = 90) {
        // Counting from 1 leaves 0 free to mean never, which is why callers assert a result above
        // 0. The condition is asked after a step, so one that already holds still costs a frame.
        // The default of 90 frames is three seconds.
        for (int frame = 1; frame <= limit; ++frame) {
            world.StepFrames(1);
            if (done()) return frame;
        }
        return 0;
    }
};

TEST_F(WeaponTest, TheSearchTakesTheNearestMonsterInRangeThatStillNeedsDamage) {
    Weapon* weapon = heroes.Arm(hero, 1, 1);  // range 4.5: up to 5.5 away
    // The nearest monster, yet skipped while its reserved damage equals its health of 100.
    EnemyController* covered = arena.MakeStillMonster({1, 0, 0}, 100);
    covered->willDmg = 100;
    arena.MakeStillMonster({1.5f, 0, 0}, 0);
    EnemyController* far = arena.MakeStillMonster({5.6f, 0, 0}, 100);
    // Both tie monsters stand exactly 3 away, so only the order in which they are met can decide
    // between them.
    EnemyController* tieFirst = arena.MakeStillMonster({0, 0, 3}, 100);
    EnemyController* tieSecond = arena.MakeStillMonster({3, 0, 0}, 100);
    EXPECT_EQ(weapon->FindNearest(false), tieFirst) << "equal distances keep the one met first";
    covered->willDmg = 99;
    EXPECT_EQ(weapon->FindNearest(false), covered) << "one point of health still needs a shot";
    // With true the search leaves out monsters already in targetList. Adding each result in turn
    // walks outwards through the candidates until none is left.
    weapon->targetList.emplace_back(covered);
    EXPECT_EQ(weapon->FindNearest(true), tieFirst);
    weapon->targetList.emplace_back(tieFirst);
    EXPECT_EQ(weapon->FindNearest(true), tieSecond);
    weapon->targetList.emplace_back(tieSecond);
    EXPECT_EQ(weapon->FindNearest(true), nullptr) << "the rest are dead or out of reach";
    // The bonus widens the reach just enough to take in the monster at 5.6, which was beyond the
    // plain limit of 5.5.
    hero->atkRangeBonus = 0.1f;
    EXPECT_EQ(weapon->FindNearest(true), far);
}

TEST_F(WeaponTest, WithNoMonsterInRangeTheWeaponStaysReadyAndFiresInTheFirstFrameOneComes) {
    Weapon* weapon = heroes.Arm(hero, 1, 1);
    // Two seconds are twice this weapon's cool-down of 1, so a clock that ran while ready would
    // have shown itself.
    world.Step(2);
    EXPECT_TRUE(weapon->isReady);
    EXPECT_FLOAT_EQ(weapon->time, 0) << "the cool-down does not run while ready";
    EnemyController* monster = arena.MakeStillMonster({2, 0, 0}, 1000);
    world.StepFrames(1);
    EXPECT_FALSE(weapon->isReady);
    EXPECT_EQ(weapon->restState, 1);
    EXPECT_FLOAT_EQ(monster->willDmg, weapon->preAtk) << "the shot's damage is reserved when it is cast";
}

TEST_F(WeaponTest, AShotLandsItsDamageAndGivesBackItsReservation) {
    Weapon* weapon = heroes.Arm(hero, 1, 1);
    EnemyController* monster = arena.MakeStillMonster({2, 0, 0}, 1000);
    // Read before the shot as the expected loss. At level 1 it is 7 + 10 = 17, so the monster ends
    // at 983.
    const float shot = weapon->atk;
    ASSERT_GT(StepUntil([&] { return monster->hp < 1000; }), 0);
    EXPECT_FLOAT_EQ(monster->hp, 1000 - shot);
    // The reservation has to return to exactly 0. A remainder would make later searches count
    // damage that is no longer coming.
    EXPECT_FLOAT_EQ(monster->willDmg, 0);
}

TEST_F(WeaponTest, AWeaponAttacksOncePerItsCooldownOverItsSpeedFactor) {
    hero->gunnerController = nullptr;
    Weapon* weapon = heroes.Arm(hero, 1, 1);  // cd 1
    // A bonus of 1 doubles the speed factor, and a cool-down of 1 s over 2 is 0.5 s, or 15 frames
    // at 30 a second. The extra frame allowed below covers a cool-down that ends just after a
    // step.
    weapon->cdBonus = 1;
    EXPECT_FLOAT_EQ(weapon->GetCdRate(), 2);
    arena.MakeStillMonster({2, 0, 0}, 100000);
    std::vector<int> castFrames;
    int wasResting = true;
    for (int frame = 0; frame < 30 * 4; ++frame) {
        world.StepFrames(1);
        // Records only the change into state 1, so a state that lasts several frames counts as one
        // cast.
        if (wasResting && weapon->restState == 1) castFrames.push_back(frame);
        wasResting = weapon->restState != 1;
    }
    // Without this check the loop below would pass on an empty list. Four seconds at 16 frames a
    // cast give about seven, so six leaves some room.
    ASSERT_GE(castFrames.size(), 6u);
    for (std::size_t i = 1; i < castFrames.size(); ++i) {
        const int gap = castFrames[i] - castFrames[i - 1];
        EXPECT_TRUE(gap == 15 || gap == 16) << "half a second, to the frame: " << gap;
    }
}

TEST_F(WeaponTest, TheSpreadWeaponAimsAtEveryMonsterInRangeOnce) {
    Weapon* weapon = heroes.Arm(hero, 8, 1);  // range 4.5
    EnemyController* a = arena.MakeStillMonster({1, 0, 0}, 1000);
    EnemyController* b = arena.MakeStillMonster({0, 0, 2}, 1000);
    arena.MakeStillMonster({9, 0, 0}, 1000);
    // Made ready by hand so that the attack can be called directly and its target list read before
    // a frame passes.
    weapon->isReady = true;
    weapon->CheckAndAttack();
    ASSERT_EQ(weapon->targetList.size(), 2u);
    EXPECT_EQ(weapon->targetList[0].get(), a);
    EXPECT_EQ(weapon->targetList[1].get(), b);
}

TEST_F(WeaponTest, AFrozenOwnersWeaponsStandStill) {
    Weapon* weapon = heroes.Arm(hero, 1, 1);
    weapon->effectTimeMax = 100;
    // One ordinary frame first, so the two clocks are read from a weapon that has been updated and
    // then compared after the freeze.
    world.StepFrames(1);
    const float time = weapon->time;
    const float effect = weapon->effectDuration;
    hero->buffController->AddBuff(BuffType::Frozen, 5, 0);
    world.Step(0.5f);
    EXPECT_FLOAT_EQ(weapon->time, time);
    EXPECT_FLOAT_EQ(weapon->effectDuration, effect);
}

TEST_F(WeaponTest, WeaponsRestWhileTheBattleWaitsOrIsLost) {
    Weapon* weapon = heroes.Arm(hero, 1, 1);
    for (BattleState state : {BattleState::Waiting, BattleState::Lost}) {
        arena.game->state = state;
        // Reset for each state, so the second one is not judged by time left over from the first.
        weapon->time = 0;
        world.Step(0.5f);
        EXPECT_FLOAT_EQ(weapon->time, 0);
    }
}

TEST(WeaponDuelTest, NoDamageIsReservedInTheDuel) {
    test::World world;
    // The mode is given when the arena is built, so this test makes its own world and does not use
    // the fixture.
    HeroArena heroes(world, BattleMode::Duel);
    PlayerController* hero = heroes.MakeHero();
    heroes.Arm(hero, 1, 1);
    Weapon* weapon = HeroArena::RackOf(hero).GetWeapon(1);
    EnemyController* monster = heroes.arena.MakeStillMonster({2, 0, 0}, 1000);
    for (int i = 0; i < 60 && weapon->restState != 1; ++i) world.StepFrames(1);
    // Proves that the cast happened, since an unreserved monster means nothing before it. Outside
    // the duel willDmg would hold the shot's damage at this point.
    ASSERT_EQ(weapon->restState, 1) << "cast";
    EXPECT_FLOAT_EQ(monster->willDmg, 0);
    for (int i = 0; i < 30 && monster->hp == 1000; ++i) world.StepFrames(1);
    EXPECT_LT(monster->hp, 1000);
    // Still 0 after the hit: a landing that gave back damage never reserved would push it below
    // zero.
    EXPECT_FLOAT_EQ(monster->willDmg, 0);
}

TEST_F(WeaponTest, TheRackHangsWeaponsAtItsSlotsAndKnowsTheEffectiveOnes) {
    WeaponController& rack = HeroArena::RackOf(hero);
    EXPECT_FLOAT_EQ(rack.GetAPS(), 0);
    EXPECT_EQ(rack.GetWeapon(1), nullptr);
    EXPECT_FALSE(rack.IsInEffective(1));
    // Calls for a weapon the rack does not hold. They return nothing to compare; the test only
    // needs them to come back without harm.
    rack.TriggerEffect(1);
    rack.ResetTime(1);
    // The levels straddle the bound of 60 at which a weapon becomes effective: 59 misses it, 60
    // and 80 reach it, so ids 2 and 6 are listed.
    const std::array<int, 6> levels{59, 60, 1, 1, 1, 80};
    for (int i = 0; i < 6; ++i) ASSERT_NE(heroes.Arm(hero, i + 1, levels[static_cast<std::size_t>(i)]), nullptr);
    // Six slots counted straight up from 11 would end at 16. The last being 17 shows that the slot
    // numbers are not simply the first plus the index.
    EXPECT_EQ(rack.weaponList.front()->posIndex, 11);
    EXPECT_EQ(rack.weaponList.back()->posIndex, 17);
    EXPECT_FALSE(rack.IsInEffective(1)) << "level 59";
    EXPECT_TRUE(rack.IsInEffective(2)) << "level 60";
    EXPECT_TRUE(rack.IsInEffective(6));
    EXPECT_EQ(rack.effectList, (std::vector<int>{2, 6}));
    EXPECT_EQ(rack.GetStar(6), 6);
    float aps = 0;
    // Each weapon adds its attack divided by its cool-down; an attack of 17 on a cool-down of 1
    // would add 17.
    for (const Weapon* w : rack.weaponList) aps += w->atk / w->cd;
    EXPECT_FLOAT_EQ(rack.GetAPS(), aps);
    EXPECT_EQ(heroes.Arm(hero, 51, 1), nullptr) << "no such weapon";
}

// Reuses the weapon fixture but arms no weapon, so the damage seen in these tests comes from the
// gun.
class GunTest : public WeaponTest {};

// The hero row: gun cd 0.5, range 4.5 (5.4 with the gun's reach), attack 10.
TEST_F(GunTest, TheGunLetsGoOfItsReservationWhenTheBeamLands) {
    // More than three of the gun's cool-downs of 0.5 s, so the gun is not held up by one when the
    // monster appears.
    world.Step(1.6f);
    EnemyController* monster = arena.MakeStillMonster({0, 0, 3}, 1000);
    ASSERT_GT(StepUntil([&] { return monster->hp < 1000; }), 0);
    EXPECT_FLOAT_EQ(monster->hp, 990);
    EXPECT_FLOAT_EQ(monster->willDmg, 0) << "nothing stays reserved once the beam has landed";
}

TEST_F(GunTest, TheGunSkipsAMonsterItsBeamsWillFinishAndOneAtItsFullReach) {
    world.Step(1.6f);
    GunnerController* gun = hero->gunnerController.get();
    EnemyController* covered = arena.MakeStillMonster({0, 0, 1}, 10);
    // Health 10 with 10 reserved: the closest target, but already as good as finished.
    covered->willDmg = 10;
    // Exactly at the gun's reach of 5.4, and not taken, so the distance has to be strictly
    // smaller.
    arena.MakeStillMonster({5.4f, 0, 0}, 1000);
    EnemyController* open = arena.MakeStillMonster({0, 0, 4}, 1000);
    world.Step(0.25f);
    EXPECT_EQ(gun->enemyAtking.get(), nullptr) << "the beam is still turning";
    ASSERT_GT(StepUntil([&] { return gun->enemyAtking; }), 0);
    EXPECT_EQ(gun->enemyAtking.get(), open);
}

}  // namespace

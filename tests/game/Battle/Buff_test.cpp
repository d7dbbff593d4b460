// Every buff kind: how it stacks, how it ticks on game time, what its ticks do and how it ends.
#include "Battle/Buff.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Battle/BuffController.h"
#include "UnitArena.h"
#include "engine/core/SceneObjects.h"
#include "engine/core/Time.h"

namespace {

using engine::Vector3;
using unit_arena::Arena;

// The tests work on one monster that stands still 2 units from the origin with 1000 health, so
// each tick can be read straight from its health.
class BuffTest : public ::testing::Test {
protected:
    void SetUp() override { monster = arena.MakeStillMonster(Vector3(2, 0, 0), 1000); }

    BuffController& Buffs(CharacterControl* unit) { return *unit->buffController; }
    // An absent buff reads as 0, which lets tests compare counts without looking for the buff
    // first.
    int Count(CharacterControl* unit, BuffType type) {
        Buff* buff = Buffs(unit).GetBuff(type);
        return buff ? buff->count : 0;
    }
    // Pooled copies of an effect template now shown under the object.
    static int Shown(engine::Transform* under, const std::string& name) {
        int shown = 0;
        for (int i = 0; i < under->childCount(); ++i) {
            engine::GameObject* child = under->GetChild(i)->gameObject();
            // The name is matched by its beginning, so copies with a suffix count too. Copies
            // already returned to the pool are inactive and are left out.
            if (child->activeSelf() && child->name().rfind(name, 0) == 0) ++shown;
        }
        return shown;
    }

    // The world is declared before the arena because members are built in this order and the arena
    // is built from the world; destruction runs the other way round.
    test::World world;
    Arena arena{world};
    EnemyController* monster = nullptr;
};

TEST_F(BuffTest, EachKindStacksByItsOwnRule) {
    struct Case {
        BuffType type;
        int first, second, after;
    };
    // Burn, Poison and Invincible add up, 3 + 2 = 5. Vulnerable, Frozen, Dizzy and Stick end at
    // the second count, whether it is lower or higher. The shield adds but stops at 5, so 4 + 3
    // gives 5 while 1 + 2 gives 3.
    const Case cases[] = {
        {BuffType::Burn, 3, 2, 5},       {BuffType::Poison, 3, 2, 5},     {BuffType::Invincible, 3, 2, 5},
        {BuffType::Vulnerable, 4, 1, 1}, {BuffType::Frozen, 4, 1, 1},     {BuffType::Dizzy, 1, 4, 4},
        {BuffType::Stick, 4, 2, 2},      {BuffType::Sheild, 4, 3, 5},     {BuffType::Sheild, 1, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Buffs(monster).AddBuff(c.type, c.first, 10);
        Buffs(monster).AddBuff(c.type, c.second, 10);
        EXPECT_EQ(Count(monster, c.type), c.after);
        // The same monster serves every row, and the shield comes twice in a row, so leftovers
        // would add to the next count.
        Buffs(monster).RemoveAllBuff();
    }
    // A count of zero or less, or the kind Non, must not even create an entry in the list.
    Buffs(monster).AddBuff(BuffType::Frozen, 0, 10);
    Buffs(monster).AddBuff(BuffType::Frozen, -2, 10);
    Buffs(monster).AddBuff(BuffType::Non, 3, 10);
    EXPECT_TRUE(Buffs(monster).buffList.empty());
}

TEST_F(BuffTest, ABuffOfCountNTicksNTimesFromTheMomentItAppears) {
    Buffs(monster).AddBuff(BuffType::Burn, 3, 100);
    // The reference is held past the buff's end so the test can see that the object was switched
    // off, not destroyed.
    const engine::Ref<Buff> burn(Buffs(monster).GetBuff(BuffType::Burn));
    world.StepFrames(1);  // the first tick: at once
    // A burn tick takes 0.6 of the caster's attack: 100 gives 60, so 1000 falls to 940.
    EXPECT_FLOAT_EQ(monster->hp, 940);
    EXPECT_EQ(burn->count, 2);
    // Together with the first frame this stays just short of one second, and the next 0.1 s
    // crosses it, which pins the interval between ticks.
    world.Step(0.95f);
    EXPECT_FLOAT_EQ(monster->hp, 940);
    world.Step(0.1f);
    EXPECT_FLOAT_EQ(monster->hp, 880);
    world.Step(1);
    EXPECT_FLOAT_EQ(monster->hp, 820);
    EXPECT_FALSE(Buffs(monster).IsHaveBuff(BuffType::Burn));
    EXPECT_FALSE(burn->gameObject()->activeSelf());  // back in the pool
    world.Step(2);
    EXPECT_FLOAT_EQ(monster->hp, 820);
}

TEST_F(BuffTest, TicksFollowTheBattlesTimeScale) {
    // Stick does no damage that matters here, so the count alone shows how many ticks have passed.
    Buffs(monster).AddBuff(BuffType::Stick, 3, 0);
    world.StepFrames(1);
    arena.game->SetTimeScale(0.25f);
    world.Step(2);  // half a second of game time
    // The first frame took the count from 3 to 2; half a second of game time is too short for the
    // next tick.
    EXPECT_EQ(Count(monster, BuffType::Stick), 2);
    arena.game->SetTimeScale(0);
    world.Step(5);
    EXPECT_EQ(Count(monster, BuffType::Stick), 2);
}

TEST_F(BuffTest, PoisonHurtsByItsRemainingCount) {
    Buffs(monster).AddBuff(BuffType::Poison, 3, 100);
    std::vector<float> hp;
    // One frame plus 29/30 s makes each round exactly one second, so every round holds one tick.
    // Each tick takes 30 x the count still left: 90, 60, 30 and then nothing.
    for (int tick = 0; tick < 4; ++tick) {
        world.StepFrames(1);
        hp.push_back(monster->hp);
        world.Step(1 - 1.f / 30);
    }
    EXPECT_FLOAT_EQ(hp[0], 910);
    EXPECT_FLOAT_EQ(hp[1], 850);
    EXPECT_FLOAT_EQ(hp[2], 820);
    EXPECT_FLOAT_EQ(hp[3], 820);
}

TEST_F(BuffTest, TheStrongestCasterCountsUntilTheBuffEnds) {
    Buffs(monster).AddBuff(BuffType::Burn, 1, 100);
    // The weaker cast still adds its count, making 2, but the attack stays at 100 instead of
    // dropping to 50.
    Buffs(monster).AddBuff(BuffType::Burn, 1, 50);
    EXPECT_FLOAT_EQ(Buffs(monster).GetBuff(BuffType::Burn)->casterAtk, 100);
    world.Step(1.5f);  // two ticks of 60
    EXPECT_FLOAT_EQ(monster->hp, 880);
    ASSERT_FALSE(Buffs(monster).IsHaveBuff(BuffType::Burn));
    // The pooled buff comes back with nothing of its last use.
    Buffs(monster).AddBuff(BuffType::Burn, 1, 50);
    EXPECT_FLOAT_EQ(Buffs(monster).GetBuff(BuffType::Burn)->casterAtk, 50);
    EXPECT_EQ(Buffs(monster).GetBuff(BuffType::Burn)->count, 1);
    world.StepFrames(1);
    // The reused buff ticks with its new attack of 50: 880 - 30 = 850. A leftover 100 would have
    // given 820.
    EXPECT_FLOAT_EQ(monster->hp, 850);
}

TEST_F(BuffTest, AShieldNeverRunsOutByTimeAndShowsItsEffects) {
    Buffs(monster).AddBuff(BuffType::Sheild, 3, 0);
    // The pointer remains usable after the removal below, because a finished buff goes back to the
    // pool.
    Buff* shield = Buffs(monster).GetBuff(BuffType::Sheild);
    Buffs(monster).AddBuff(BuffType::Sheild, 4, 0);
    // One effect appears for each AddBuff call, even though the second was cut from 7 to 5.
    EXPECT_EQ(Shown(shield->transform(), "Sheild_Add"), 2);
    world.Step(10);
    EXPECT_EQ(Count(monster, BuffType::Sheild), 5);
    Buffs(monster).RemoveBuff(BuffType::Sheild, 2);
    EXPECT_EQ(Count(monster, BuffType::Sheild), 3);
    // Without a count the whole shield goes, not a single stack.
    Buffs(monster).RemoveBuff(BuffType::Sheild);
    EXPECT_FALSE(Buffs(monster).IsHaveBuff(BuffType::Sheild));
    EXPECT_EQ(Shown(shield->transform(), "Sheild_Break"), 1);
}

TEST_F(BuffTest, DebuffsAreTheKindsBelowTheShield) {
    for (BuffType type : {BuffType::Burn, BuffType::Sheild, BuffType::Invincible}) Buffs(monster).AddBuff(type, 3, 0);
    // Only Burn counts here; the shield and invincibility help their bearer. The five kinds added
    // next bring the number to 6.
    EXPECT_EQ(Buffs(monster).GetDebuffNum(), 1);
    for (BuffType type : {BuffType::Vulnerable, BuffType::Frozen, BuffType::Poison, BuffType::Dizzy, BuffType::Stick})
        Buffs(monster).AddBuff(type, 3, 0);
    EXPECT_EQ(Buffs(monster).GetDebuffNum(), 6);
    Buffs(monster).RemoveBuff(BuffType::Frozen);
    Buffs(monster).RemoveBuff(BuffType::Frozen);  // gone already: nothing
    EXPECT_EQ(Buffs(monster).GetDebuffNum(), 5);
    Buffs(monster).RemoveAllBuff();
    EXPECT_EQ(Buffs(monster).GetDebuffNum(), 0);
    // The buffs were added and cleared within one frame, so not even the immediate first tick may
    // land.
    world.Step(2);
    EXPECT_FLOAT_EQ(monster->hp, 1000);  // cleared buffs tick no more
}

TEST_F(BuffTest, TheBearersShieldWeaponBlastsOnEveryRemovalAndRestartsOnANewShield) {
    CharacterControl* hero = arena.MakeHero(Vector3::zero(), 100);
    unit_arena::FakeRack* rack = Arena::RackOf(hero);
    rack->stars[11] = 5;
    rack->atks[11] = 25;
    // Effects are looked up by weapon and index; the blast is entry 1 of weapon 11.
    rack->effects[{11, 1}] = &unit_arena::EffectTemplate("Blast");
    EnemyController* far = arena.MakeStillMonster(Vector3(4.5f, 0, 0), 1000);

    Buffs(hero).AddBuff(BuffType::Sheild, 3, 0);
    Buffs(hero).AddBuff(BuffType::Sheild, 1, 0);
    EXPECT_EQ(rack->resets, (std::vector<int>{11}));  // only when it appears
    Buffs(hero).RemoveBuff(BuffType::Sheild);  // one removal, one blast
    // The blast takes 50, twice the weapon's attack of 25, although four stacks went at once. The
    // monster at 2 is reached, the one at 4.5 is not.
    EXPECT_FLOAT_EQ(monster->hp, 950);
    EXPECT_FLOAT_EQ(far->hp, 1000);
    EXPECT_EQ(Shown(hero->transform(), "Blast"), 1);

    Buffs(hero).AddBuff(BuffType::Sheild, 2, 0);
    // The hit costs one of the two stacks and leaves the hero's health alone, yet it blasts as
    // strongly as the full removal above.
    hero->Hurt(10, DmgSourceType::Enemy, ElementType::Non, 0, false);
    EXPECT_FLOAT_EQ(monster->hp, 900);
    EXPECT_FLOAT_EQ(hero->hp, 100);

    // A monster's shield restarts nothing.
    Buffs(monster).AddBuff(BuffType::Sheild, 1, 0);
    // Two restarts in all, one for each time the hero's shield appeared from nothing.
    EXPECT_EQ(rack->resets.size(), 2u);
}

TEST_F(BuffTest, TheHerosFireAndPoisonWeaponsStrengthenTicksOnMonsters) {
    CharacterControl* hero = arena.MakeHero(Vector3(0, 0, -9), 100);
    unit_arena::FakeRack* rack = Arena::RackOf(hero);
    MinionController* minion = arena.MakeMinion(Vector3(-5, 0, 0), 1000, MinionType::Hurtable);

    // Weapon 30 doubles burn and weapon 13 doubles poison: a burn tick rises from 60 to 120 and a
    // poison tick of count 1 from 30 to 60.
    rack->stars = {{30, 3}, {13, 3}};
    Buffs(monster).AddBuff(BuffType::Burn, 1, 100);
    Buffs(minion).AddBuff(BuffType::Burn, 1, 100);
    world.StepFrames(1);
    EXPECT_FLOAT_EQ(monster->hp, 880);  // doubled on monsters only
    EXPECT_FLOAT_EQ(minion->hp, 940);
    Buffs(monster).AddBuff(BuffType::Poison, 1, 100);
    world.StepFrames(1);
    EXPECT_FLOAT_EQ(monster->hp, 820);

    // Weapon 39 at 5 stars adds 3 poison to every burn of a monster.
    rack->stars = {{39, 5}};
    Buffs(monster).AddBuff(BuffType::Burn, 2, 40);
    // The poison is there at once, without a frame in between, and takes over the burn's caster
    // attack of 40.
    EXPECT_EQ(Count(monster, BuffType::Poison), 3);
    EXPECT_FLOAT_EQ(Buffs(monster).GetBuff(BuffType::Poison)->casterAtk, 40);
    Buffs(minion).AddBuff(BuffType::Burn, 2, 40);
    EXPECT_FALSE(Buffs(minion).IsHaveBuff(BuffType::Poison));
}

TEST_F(BuffTest, ABurnSpreadsToItsSideSometimesWithTheFireWeaponAtFiveStars) {
    CharacterControl* hero = arena.MakeHero(Vector3(0, 0, -9), 100);
    Arena::RackOf(hero)->stars = {{30, 5}};
    EnemyController* neighbour = arena.MakeStillMonster(Vector3(3.5f, 0, 0), 1000);
    // It stands 4 from the monster and 2.5 from the neighbour, so it is out of reach even when the
    // burn has spread to the neighbour and ticks there.
    EnemyController* distant = arena.MakeStillMonster(Vector3(6, 0, 0), 1000);
    Buffs(monster).AddBuff(BuffType::Burn, 40, 10);
    world.Step(40);
    // With chance 0.3 a tick gives every live monster within 2 three more ticks.
    EXPECT_GT(Count(monster, BuffType::Burn) + static_cast<int>(1000 - monster->hp) / 12, 40);
    EXPECT_LT(neighbour->hp, 1000);
    EXPECT_FLOAT_EQ(distant->hp, 1000);
}

TEST_F(BuffTest, ADestroyedControllerTakesItsBuffsAlong) {
    Buffs(monster).AddBuff(BuffType::Frozen, 3, 0);
    const engine::Ref<Buff> frozen(Buffs(monster).GetBuff(BuffType::Frozen));
    // Detached from the monster, the buff would outlive it as a plain object, so its end proves
    // that the controller cleans up its own buffs.
    frozen->transform()->SetParent(nullptr);
    engine::Destroy(monster->gameObject());
    world.StepFrames(1);
    EXPECT_FALSE(frozen);
}

}  // namespace

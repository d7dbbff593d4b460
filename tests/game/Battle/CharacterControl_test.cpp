// The damage routine over its steps and sources, healing, armour, revival, area effects, the
// nearest-monster searches, knock-back, the number queue and the delayed death.
#include "Battle/CharacterControl.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Battle/Buff.h"
#include "UnitArena.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace {

using engine::Vector3;
using unit_arena::Arena;
using unit_arena::Gain;
using unit_arena::Word;

// Lets a table row or a test name the kind of unit to build, since each kind takes its own path
// through Hurt.
enum class Kind { Hero, Monster, Minion };

class CharacterControlTest : public ::testing::Test {
protected:
    // The three kinds stand 3 apart along x, so a test can build one of each without them
    // overlapping.
    CharacterControl* MakeUnit(Kind kind, float hp, float armor) {
        switch (kind) {
            case Kind::Hero:
                return arena.MakeHero(Vector3(0, 0, 0), hp, armor);
            case Kind::Monster:
                return arena.MakeStillMonster(Vector3(3, 0, 0), hp, armor);
            case Kind::Minion:
                return arena.MakeMinion(Vector3(-3, 0, 0), hp, MinionType::Hurtable, armor);
        }
        // Reached only by a value outside the enum; it keeps every path of the function returning
        // something.
        return nullptr;
    }

    // The arena is built from the world, so the world has to be declared first and is destroyed
    // last.
    test::World world;
    Arena arena{world};
};

// Each case: one unit, its set-up, one hit; the unit's health and armour after it and the
// numbers it showed.
TEST(CharacterControlHurtTest, TakesEveryStepInOrder) {
    // A row is read from left to right as the unit, its set-up, the hit and the result. Every row
    // is played in a world of its own, so rows may change the battle's state freely.
    struct Case {
        std::string name;
        Kind kind;
        float hp, armor;
        std::function<void(CharacterControl&, Arena&)> setUp;
        float dmg, bonus;
        ElementType element;
        bool isCrit;
        float hpAfter, armorAfter;
        std::vector<Word> words;  // unit filled in below
    };
    const auto none = [](CharacterControl&, Arena&) {};
    // The caster attack is 0, so the buff only has its defensive or weakening effect and brings no
    // damage of its own into the row.
    const auto buff = [](BuffType type, int count) {
        return [type, count](CharacterControl& unit, Arena&) { unit.buffController->AddBuff(type, count, 0); };
    };
    // A Word holds the number, the unit, then 1 for armour, 0 for health or -1 for a miss, then
    // the monster flag and the crit flag. One hit can show two words, armour first: 30 against 10
    // armour shows 10 and 20. The number is rounded half to even, 2.5 to 2 and 3.5 to 4, while
    // health loses the exact amount. Hits taken by a shield or invincibility show a 0 without the
    // monster flag, even on a monster.
    const std::vector<Case> cases = {
        {"armour takes the hit first", Kind::Monster, 50, 10, none, 30, 0, ElementType::Non, false, 30, 0,
         {{10, nullptr, 1, true, 0}, {20, nullptr, 0, true, 0}}},
        {"armour takes a small hit whole", Kind::Monster, 50, 10, none, 6, 0, ElementType::Non, false, 50, 4,
         {{6, nullptr, 1, true, 0}}},
        {"the hero's numbers are not a monster's", Kind::Hero, 50, 10, none, 30, 0, ElementType::Non, false, 30, 0,
         {{10, nullptr, 1, false, 0}, {20, nullptr, 0, false, 0}}},
        {"a minion shows a health 0 when armour takes all", Kind::Minion, 50, 10, none, 6, 0, ElementType::Non, false,
         50, 4, {{0, nullptr, 0, false, 0}}},
        {"a crit on a monster is shown larger", Kind::Monster, 50, 0, none, 10, 0, ElementType::Non, true, 40, 0,
         {{10, nullptr, 0, true, 1}}},
        {"2.5 shows 2", Kind::Monster, 50, 0, none, 2.5f, 0, ElementType::Non, false, 47.5f, 0,
         {{2, nullptr, 0, true, 0}}},
        {"3.5 shows 4", Kind::Monster, 50, 0, none, 3.5f, 0, ElementType::Non, false, 46.5f, 0,
         {{4, nullptr, 0, true, 0}}},
        {"the attacker's bonus adds", Kind::Monster, 50, 0, none, 10, 0.5f, ElementType::Non, false, 35, 0,
         {{15, nullptr, 0, true, 0}}},
        {"vulnerable doubles", Kind::Monster, 50, 0, buff(BuffType::Vulnerable, 3), 10, 0, ElementType::Non, false, 30,
         0, {{20, nullptr, 0, true, 0}}},
        {"the hero's defence takes 20 %", Kind::Hero, 50, 0, [](CharacterControl& u, Arena&) { u.defBonus = 0.2f; },
         10, 0, ElementType::Non, false, 42, 0, {{8, nullptr, 0, false, 0}}},
        {"a monster's defence is not read", Kind::Monster, 50, 0,
         [](CharacterControl& u, Arena&) { u.defBonus = 0.2f; }, 10, 0, ElementType::Non, false, 40, 0,
         {{10, nullptr, 0, true, 0}}},
        {"the hero's element bonus raises hits on monsters", Kind::Monster, 50, 0,
         [](CharacterControl&, Arena& a) {
             // The hero stands apart and does not strike; it is there because hits on monsters
             // read its bonus: 10 x 1.5 = 15. The bonus depends on the target, as the hit's source
             // is Enemy in this row as well.
             a.MakeHero(Vector3(0, 0, 9), 100)->elementBonus[static_cast<int>(ElementType::Fire)] = 0.5f;
         },
         10, 0, ElementType::Fire, false, 35, 0, {{15, nullptr, 0, true, 0}}},
        {"the element bonus only counts its element", Kind::Monster, 50, 0,
         [](CharacterControl&, Arena& a) {
             // The same fire bonus with an ice hit leaves the 10 as it is, which shows the bonus
             // is looked up by the hit's element.
             a.MakeHero(Vector3(0, 0, 9), 100)->elementBonus[static_cast<int>(ElementType::Fire)] = 0.5f;
         },
         10, 0, ElementType::Ice, false, 40, 0, {{10, nullptr, 0, true, 0}}},
        {"the hero's own element bonus is not read for hits on it", Kind::Hero, 50, 0,
         [](CharacterControl& u, Arena&) { u.elementBonus[static_cast<int>(ElementType::Fire)] = 0.5f; }, 10, 0,
         ElementType::Fire, false, 40, 0, {{10, nullptr, 0, false, 0}}},
        {"a defence beyond the bonus leaves the hit at nothing", Kind::Hero, 50, 10,
         [](CharacterControl& u, Arena&) { u.defBonus = 1.5f; }, 30, 0.2f, ElementType::Non, false, 50, 10, {}},
        {"invincible shows 0 and keeps the shield", Kind::Monster, 50, 0,
         [](CharacterControl& u, Arena&) {
             // The unit carries both protections, so the row covers what happens when they meet in
             // one hit; a single 0 may appear, not one for each.
             u.buffController->AddBuff(BuffType::Sheild, 2, 0);
             u.buffController->AddBuff(BuffType::Invincible, 3, 0);
         },
         10, 0, ElementType::Non, false, 50, 0, {{0, nullptr, 0, false, 0}}},
        {"a shield takes the hit", Kind::Monster, 50, 0, buff(BuffType::Sheild, 1), 10, 0, ElementType::Non, false, 50,
         0, {{0, nullptr, 0, false, 0}}},
        {"a sure dodge misses and keeps the shield", Kind::Hero, 50, 0,
         [](CharacterControl& u, Arena&) {
             // A dodge above 1 beats every draw between 0 and 1, so the miss does not depend on
             // luck.
             u.dodge = 1.01f;
             u.buffController->AddBuff(BuffType::Sheild, 1, 0);
         },
         10, 0, ElementType::Non, false, 50, 0, {{0, nullptr, -1, false, 0}}},
        {"a monster's dodge is not read", Kind::Monster, 50, 0, [](CharacterControl& u, Arena&) { u.dodge = 1.01f; },
         10, 0, ElementType::Non, false, 40, 0, {{10, nullptr, 0, true, 0}}},
        {"a hit of 0 does nothing", Kind::Monster, 50, 0, none, 0, 0, ElementType::Non, false, 50, 0, {}},
        {"a dead unit takes nothing", Kind::Monster, 50, 0, [](CharacterControl& u, Arena&) { u.hp = 0; }, 10, 0,
         ElementType::Non, false, 0, 0, {}},
        {"the no-damage switch stops every hit", Kind::Monster, 50, 0,
         [](CharacterControl&, Arena& a) { a.game->isNoDmg = true; }, 10, 0, ElementType::Non, false, 50, 0, {}},
        {"nothing is hurt before the fight", Kind::Monster, 50, 0,
         [](CharacterControl&, Arena& a) { a.game->state = BattleState::Waiting; }, 10, 0, ElementType::Non, false,
         50, 0, {}},
        {"nothing is hurt once lost", Kind::Monster, 50, 0,
         [](CharacterControl&, Arena& a) { a.game->state = BattleState::Lost; }, 10, 0, ElementType::Non, false, 50,
         0, {}},
        {"monsters are still hurt once won", Kind::Monster, 50, 0,
         [](CharacterControl&, Arena& a) { a.game->state = BattleState::Won; }, 10, 0, ElementType::Non, false, 40, 0,
         {{10, nullptr, 0, true, 0}}},
        {"the hero is not hurt once won", Kind::Hero, 50, 0,
         [](CharacterControl&, Arena& a) { a.game->state = BattleState::Won; }, 10, 0, ElementType::Non, false, 50, 0,
         {}},
        {"a unit without buffs takes nothing", Kind::Monster, 50, 0,
         [](CharacterControl& u, Arena&) { u.buffController = nullptr; }, 10, 0, ElementType::Non, false, 50, 0, {}},
        {"health may fall below 0", Kind::Monster, 5, 2, none, 30, 0, ElementType::Non, false, -23, 0,
         {{2, nullptr, 1, true, 0}, {28, nullptr, 0, true, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world for each row keeps one row's hero, battle state or switches from reaching
        // the next.
        test::World caseWorld;
        Arena a(caseWorld);
        CharacterControl* unit = nullptr;
        // This test is not built on the fixture, whose MakeUnit works in a single shared arena, so
        // the units are made here in the row's own one.
        switch (c.kind) {
            case Kind::Hero:
                unit = a.MakeHero(Vector3(0, 0, 0), c.hp, c.armor);
                break;
            case Kind::Monster:
                unit = a.MakeStillMonster(Vector3(3, 0, 0), c.hp, c.armor);
                break;
            case Kind::Minion:
                unit = a.MakeMinion(Vector3(-3, 0, 0), c.hp, MinionType::Hurtable, c.armor);
                break;
        }
        c.setUp(*unit, a);
        // Whatever the set-up may have shown is dropped, so the comparison covers the hit alone.
        a.numbers.words.clear();
        unit->Hurt(c.dmg, DmgSourceType::Enemy, c.element, c.bonus, c.isCrit);
        EXPECT_FLOAT_EQ(unit->hp, c.hpAfter);
        EXPECT_FLOAT_EQ(unit->armor, c.armorAfter);
        std::vector<Word> expected = c.words;
        // The table was written before the unit existed, so its pointer is put into a copy of the
        // expected words here.
        for (Word& w : expected) w.unit = unit;
        EXPECT_EQ(a.numbers.words, expected);
    }
}

TEST_F(CharacterControlTest, ShieldStacksEachTakeOneHitThenDamageGetsThrough) {
    CharacterControl* monster = MakeUnit(Kind::Monster, 50, 0);
    // Three stacks stand for three hits, whatever their size; the shield does not soak up an
    // amount of damage.
    monster->buffController->AddBuff(BuffType::Sheild, 3, 0);
    for (int hit = 1; hit <= 3; ++hit) {
        monster->Hurt(10, DmgSourceType::Player, ElementType::Non, 0, false);
        EXPECT_FLOAT_EQ(monster->hp, 50) << hit;
    }
    EXPECT_FALSE(monster->buffController->IsHaveBuff(BuffType::Sheild));
    monster->Hurt(10, DmgSourceType::Player, ElementType::Non, 0, false);
    EXPECT_FLOAT_EQ(monster->hp, 40);
    // Three zeros for the blocked hits and then the 10 that got through.
    EXPECT_EQ(arena.numbers.words.size(), 4u);
    EXPECT_EQ(arena.numbers.words[3].health, 10);
}

// The rack's weapon 43 halves a hit on its bearer when a draw falls below 0.4, whatever the
// bearer's kind; the bearer's hurt weapons answer every hit that got through, in their order.
TEST_F(CharacterControlTest, TheBearersRackHalvesSomeHitsAndAnswersEveryOne) {
    CharacterControl* hero = MakeUnit(Kind::Hero, 1000, 0);
    unit_arena::FakeRack* rack = Arena::RackOf(hero);
    rack->stars[43] = 5;
    // A fixed seed makes the random draws repeatable, so the test can work out beforehand which
    // hits are halved.
    constexpr unsigned kSeed = 7;
    engine::Random::InitState(kSeed);
    std::vector<float> draws;
    for (int i = 0; i < 40; ++i) draws.push_back(engine::Random::value());  // dodge 0: one draw below 0 never
    // Going back to the same seed makes Hurt draw the very numbers just recorded. Any other draw
    // between here and the hits would shift them.
    engine::Random::InitState(kSeed);
    float expected = 1000;
    int halved = 0;
    for (int i = 0; i < 20; ++i) {
        // Each hit takes two draws, the dodge first and the halving second, so hit i reads number
        // 2i + 1. Twenty hits use up the forty draws, the last one reading number 39. A change in
        // how many draws Hurt makes, or in their order, has to be followed here.
        const bool half = draws[2 * i + 1] < 0.4f;
        halved += half ? 1 : 0;
        expected -= half ? 5.f : 10.f;
        hero->Hurt(10, DmgSourceType::Enemy, ElementType::Non, 0, false);
    }
    EXPECT_FLOAT_EQ(hero->hp, expected);
    // These two bounds make sure the seed brings both outcomes; with only one of them the sum
    // above would prove little.
    EXPECT_GT(halved, 0);
    EXPECT_LT(halved, 20);
    // Twenty hits times the three hurt weapons, halved hits included. The order within one hit is
    // 37, 47, 48.
    ASSERT_EQ(rack->triggered.size(), 60u);
    EXPECT_EQ(std::vector<int>(rack->triggered.begin(), rack->triggered.begin() + 3), (std::vector<int>{37, 47, 48}));

    // Below 5 stars the halving is off.
    rack->stars[43] = 4;
    // The chance is gone below 5 stars, so the full 10 is expected whatever the draw.
    hero->Hurt(10, DmgSourceType::Enemy, ElementType::Non, 0, false);
    EXPECT_FLOAT_EQ(hero->hp, expected - 10);
}

TEST_F(CharacterControlTest, AMonsterDiesOneFrameAfterTheKillingHitAndOnlyOnce) {
    EnemyController* monster = arena.MakeStillMonster(Vector3(2, 0, 0), 10);
    // The first hit takes 10 down to -5. The second arrives in the same frame, while the monster
    // is still listed, and must change neither its health nor the words shown.
    monster->Hurt(15, DmgSourceType::Player, ElementType::Non, 0, false);
    monster->Hurt(15, DmgSourceType::Player, ElementType::Non, 0, false);  // ignored: already dead
    EXPECT_FLOAT_EQ(monster->hp, -5);
    // Code that walks the enemy list in this frame can still meet monsters with no health left, so
    // it has to check the health itself.
    EXPECT_TRUE(arena.ground->enemyList.Contains(monster));
    world.StepFrames(1);
    EXPECT_FALSE(arena.ground->enemyList.Contains(monster));
    EXPECT_EQ(arena.numbers.words.size(), 1u);
}

TEST_F(CharacterControlTest, TheHerosDeathLosesTheBattleInSlowMotionThenRestoresTime) {
    CharacterControl* hero = MakeUnit(Kind::Hero, 10, 0);
    hero->Hurt(20, DmgSourceType::Enemy, ElementType::Non, 0, false);
    // The loss is not declared inside Hurt; it follows with the next frame, as a monster's death
    // does.
    EXPECT_EQ(arena.game->state, BattleState::Fighting);
    world.StepFrames(1);
    EXPECT_EQ(arena.game->state, BattleState::Lost);
    EXPECT_FALSE(hero->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.25f);
    // Step counts unscaled time. Measured in game time at a scale of 0.25, a wait of 2 s would
    // take 8 s and the check after the next step would fail.
    world.Step(1.9f);  // real time, in a stage battle 2 s
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.25f);
    world.Step(0.2f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
}

TEST_F(CharacterControlTest, TheUndeadSwitchKeepsTheHeroStanding) {
    // The switch suppresses the death that follows the hit: 10 health against 20 damage would
    // otherwise end the battle on the next frame.
    arena.game->isUndead = true;
    CharacterControl* hero = MakeUnit(Kind::Hero, 10, 0);
    hero->Hurt(20, DmgSourceType::Enemy, ElementType::Non, 0, false);
    world.StepFrames(2);
    EXPECT_EQ(arena.game->state, BattleState::Fighting);
    EXPECT_TRUE(hero->gameObject()->activeSelf());
}

TEST(CharacterControlBossModeTest, AnyHitThatGetsThroughKillsTheHeroOnceAndShowsNothing) {
    test::World world;
    // The battle's mode is chosen when the arena is built, which is why this test sets up its own
    // instead of using the fixture.
    Arena arena(world, BattleMode::Boss);
    CharacterControl* hero = arena.MakeHero(Vector3::zero(), 500, 0);
    // In this mode even invincibility does not save the hero, and a hit of 0 kills as well,
    // although both would stop damage in a stage battle.
    hero->buffController->AddBuff(BuffType::Invincible, 3, 0);
    hero->Hurt(0, DmgSourceType::Enemy, ElementType::Non, 0, false);
    // The second hit falls in the same frame as the first, before the death has been carried out,
    // and must not start another one.
    hero->Hurt(0, DmgSourceType::Enemy, ElementType::Non, 0, false);
    world.StepFrames(1);
    EXPECT_EQ(arena.game->state, BattleState::Lost);
    EXPECT_FALSE(hero->gameObject()->activeSelf());
    EXPECT_TRUE(arena.numbers.words.empty());
    world.Step(1.1f);  // 1 s outside a stage battle
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);

    // A monster in the same mode is hurt as anywhere.
    EnemyController* monster = arena.MakeStillMonster(Vector3(3, 0, 0), 50);
    // The hero's death left the battle lost, and a lost battle lets nothing be hurt, so the fight
    // is put back on first.
    arena.game->state = BattleState::Fighting;
    // For a monster the usual rule holds: the 0 does nothing and only the 10 counts, 50 - 10 = 40.
    monster->Hurt(0, DmgSourceType::Player, ElementType::Non, 0, false);
    monster->Hurt(10, DmgSourceType::Player, ElementType::Non, 0, false);
    EXPECT_FLOAT_EQ(monster->hp, 40);
}

TEST_F(CharacterControlTest, HealCapsAtFullAndStillShowsItself) {
    CharacterControl* minion = MakeUnit(Kind::Minion, 100, 0);
    // Health is set directly, past Hurt, so neither a word nor a buff gets into the records
    // checked later.
    minion->hp = 40;
    minion->Heal(25.5f);
    EXPECT_FLOAT_EQ(minion->hp, 65.5f);
    // Only 34.5 is missing, so health stops at 100, but the number shown is the full 100 that was
    // asked for.
    minion->Heal(100);
    EXPECT_FLOAT_EQ(minion->hp, 100);
    minion->Heal(10);  // already full: only the effect and the number
    // Zero and negative heals are ignored completely; they leave no number and no effect, and a
    // negative one does not hurt.
    minion->Heal(0);
    minion->Heal(-5);
    EXPECT_FLOAT_EQ(minion->hp, 100);
    // The first heal of 25.5 is shown as 26. Three entries for five calls: the two last heals left
    // none.
    EXPECT_EQ(arena.numbers.gains, (std::vector<Gain>{{2, 26, minion}, {2, 100, minion}, {2, 10, minion}}));
    const auto shown = [minion] {
        int effects = 0;
        for (int i = 0; i < minion->transform()->childCount(); ++i) {
            engine::GameObject* child = minion->transform()->GetChild(i)->gameObject();
            // Only active children whose name begins with Heal are counted, as finished effects
            // stay around inactive.
            if (child->activeSelf() && child->name().rfind("Heal", 0) == 0) ++effects;
        }
        return effects;
    };
    EXPECT_EQ(shown(), 3);
    world.Step(1.1f);
    EXPECT_EQ(shown(), 0);  // back in the pool
}

TEST_F(CharacterControlTest, TheHerosRackDoublesHealsAndArmourAndAnswersHealthChanges) {
    CharacterControl* hero = MakeUnit(Kind::Hero, 100, 0);
    unit_arena::FakeRack* rack = Arena::RackOf(hero);
    hero->hp = 20;
    // The rack is filled after the health was lowered, so all four weapons are at 5 stars when the
    // first heal comes.
    rack->stars = {{5, 5}, {7, 5}, {14, 5}, {17, 5}};
    hero->Heal(10);
    // The heal of 10 is doubled to 20 and 20 + 20 makes 40.
    EXPECT_FLOAT_EQ(hero->hp, 40);
    EXPECT_EQ(rack->counters[17], 30);  // 60 missing of 100: thirty 2 % steps
    hero->AddArmor(30);
    // Armour is doubled the same way, 30 to 60. The next gain would bring it to 1060 and is cut at
    // 100.
    EXPECT_FLOAT_EQ(hero->armor, 60);
    hero->AddArmor(500);
    EXPECT_FLOAT_EQ(hero->armor, 100);  // never above the health maximum
    // The rack is told about the changes in this order, one entry each, although there were one
    // heal and two armour gains.
    EXPECT_EQ(rack->triggered, (std::vector<int>{36, 14}));

    // At 4 stars neither doubling applies, so the same heal of 10 now adds just 10.
    rack->stars = {{5, 4}, {7, 4}};
    hero->Heal(10);
    EXPECT_FLOAT_EQ(hero->hp, 50);
}

// Weapon 16 at 5 stars turns every heal of its bearer into bolts on the three nearest monsters,
// landing 0.2 s later for five times the heal; a monster dead by then takes nothing.
TEST_F(CharacterControlTest, TheBoltWeaponStrikesTheNearestMonstersWhenItsBearerHeals) {
    CharacterControl* hero = MakeUnit(Kind::Hero, 100, 0);
    unit_arena::FakeRack* rack = Arena::RackOf(hero);
    rack->stars = {{16, 5}, {5, 5}};
    // The bolt that flies is entry 0 of the weapon and the strike shown on the monster is entry 1.
    rack->effects[{16, 0}] = &unit_arena::EffectTemplate("Bolt");
    rack->effects[{16, 1}] = &unit_arena::EffectTemplate("Strike");
    std::vector<EnemyController*> monsters;
    // Four monsters at growing distances, so the fourth shows that only three are chosen.
    for (float x : {2.f, 3.f, 4.f, 5.f}) monsters.push_back(arena.MakeStillMonster(Vector3(x, 0, 0), 200));
    hero->hp = 50;
    hero->Heal(4);  // doubled by weapon 5 first
    EXPECT_FLOAT_EQ(hero->hp, 58);
    // The search list is cleared again after the targets were taken from it, so nothing that reads
    // it later finds old monsters.
    EXPECT_TRUE(hero->nearMonsterList.empty());
    // Writing the health directly skips Hurt and its delayed death, so the monster is still in the
    // scene when its bolt arrives.
    monsters[1]->hp = 0;  // dies before its bolt lands
    // At 0.15 s the bolts are still in the air; the next step brings the time to 0.25 s, past the
    // landing at 0.2 s.
    world.Step(0.15f);
    EXPECT_FLOAT_EQ(monsters[0]->hp, 200);
    world.Step(0.1f);
    // The doubled heal of 8 times five is 40, and 200 - 40 = 160. Counting the heal before the
    // doubling would have given 180.
    EXPECT_FLOAT_EQ(monsters[0]->hp, 160);
    EXPECT_FLOAT_EQ(monsters[1]->hp, 0);
    EXPECT_FLOAT_EQ(monsters[2]->hp, 160);
    EXPECT_FLOAT_EQ(monsters[3]->hp, 200);
    // One word each for the first and third monster. The dead one shows nothing, not even a 0.
    EXPECT_EQ(arena.numbers.words.size(), 2u);
    // Each bolt flew to its monster and went back to the pool; the strike shows on the monster.
    EXPECT_EQ(monsters[0]->transform()->childCount(), 2);  // its body and the strike
    EXPECT_EQ(monsters[0]->transform()->GetChild(1)->gameObject()->name().rfind("Strike", 0), 0u);
    int flying = 0;
    for (int i = 0; i < arena.pool->transform()->childCount(); ++i) {
        // Returned bolts hang under the pool and are inactive, so an active one there would still
        // be on its way.
        engine::GameObject* child = arena.pool->transform()->GetChild(i)->gameObject();
        if (child->name().rfind("Bolt", 0) == 0 && child->activeSelf()) ++flying;
    }
    EXPECT_EQ(flying, 0);
}

TEST_F(CharacterControlTest, AddHpMaxRaisesTheMaximumAndHealsTheSame) {
    CharacterControl* minion = MakeUnit(Kind::Minion, 100, 0);
    minion->hp = 50;
    // The maximum goes up before the heal, and the same 20 is added to the health: 50 to 70, with
    // 100 to 120 above it.
    minion->AddHpMax(20);
    EXPECT_FLOAT_EQ(minion->hpMax, 120);
    EXPECT_FLOAT_EQ(minion->hp, 70);
    // The raise shows one number, that of the heal.
    EXPECT_EQ(arena.numbers.gains.size(), 1u);
}

TEST_F(CharacterControlTest, ReviveBringsTheHeroBackInvincibleWithABlastAroundIt) {
    CharacterControl* hero = MakeUnit(Kind::Hero, 100, 0);
    hero->atk = 5;  // the blast takes at least 10 x 30
    // The two monsters stand at 3.9 and 4.1, close on either side of the blast's reach, so a small
    // change of the radius shows up here.
    EnemyController* near = arena.MakeStillMonster(Vector3(3.9f, 0, 0), 1000);
    EnemyController* far = arena.MakeStillMonster(Vector3(4.1f, 0, 0), 1000);
    // The death has to run through its frame first, so that Revive starts from a hero that is
    // really switched off.
    hero->Hurt(200, DmgSourceType::Enemy, ElementType::Non, 0, false);
    world.StepFrames(1);
    ASSERT_FALSE(hero->gameObject()->activeSelf());

    // The death left the battle lost and the time slowed. Both are put back before the revival,
    // since a lost battle would block the blast's damage and slow time would stretch the
    // invincibility.
    arena.game->state = BattleState::Fighting;
    arena.game->SetTimeScale(1);
    hero->Revive();
    EXPECT_TRUE(hero->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(hero->hp, 100);
    ASSERT_NE(hero->buffController->GetBuff(BuffType::Invincible), nullptr);
    // The attack of 5 is raised to 10, and 10 x 30 = 300 is taken from 1000. With the plain attack
    // it would have been 850.
    EXPECT_FLOAT_EQ(near->hp, 700);
    EXPECT_FLOAT_EQ(far->hp, 1000);
    hero->Hurt(30, DmgSourceType::Enemy, ElementType::Non, 0, false);
    EXPECT_FLOAT_EQ(hero->hp, 100);
    // Invincible 2 ticks at once and a second later, then it is gone.
    world.Step(1.05f);
    EXPECT_FALSE(hero->buffController->IsHaveBuff(BuffType::Invincible));
}

TEST_F(CharacterControlTest, SplashReachesLiveUnitsOfTheChosenSideWithinRangePlusOne) {
    CharacterControl* hero = MakeUnit(Kind::Hero, 100, 0);
    MinionController* statue = arena.MakeMinion(Vector3(0, 0, 1), 100, MinionType::Statue);
    MinionController* ghost = arena.MakeMinion(Vector3(0, 0, -1), 100, MinionType::Ghost);
    // A range of 2 reaches just short of 3, so 2.9 is hit and 3.0 exactly is not.
    EnemyController* inside = arena.MakeStillMonster(Vector3(2.9f, 0, 0), 50);
    EnemyController* outside = arena.MakeStillMonster(Vector3(3.0f, 0, 0), 50);
    EnemyController* dead = arena.MakeStillMonster(Vector3(1, 0, 0), 0);

    // The second argument picks the side, 1 for the caster's opponents. The result is the number
    // of units reached; the dead monster lies well inside but is not counted.
    EXPECT_EQ(hero->Splash(20, 1, ElementType::Non, 2, BuffType::Non, 0, 0), 1);
    EXPECT_FLOAT_EQ(inside->hp, 30);
    EXPECT_FLOAT_EQ(outside->hp, 50);
    EXPECT_FLOAT_EQ(dead->hp, 0);

    // The monsters' other side is the hero and its targetable minions; 0 is the caster's own.
    EXPECT_EQ(inside->Splash(10, 1, ElementType::Non, 5, BuffType::Non, 0, 0), 2);
    EXPECT_FLOAT_EQ(hero->hp, 90);
    EXPECT_FLOAT_EQ(statue->hp, 90);
    EXPECT_FLOAT_EQ(ghost->hp, 100);
    // A negative amount heals, so 30 becomes 35. The neighbour is full and keeps its 50 but still
    // counts as reached.
    EXPECT_EQ(inside->Splash(-5, 0, ElementType::Non, 0.5f, BuffType::Non, 0, 0), 2);  // itself and its neighbour
    EXPECT_FLOAT_EQ(inside->hp, 35);
    EXPECT_FLOAT_EQ(outside->hp, 50);  // already full
    // The hero and the statue make 2. The ghost stays out of its own side's splash too, and the
    // caster is not spared: 90 falls to 80.
    EXPECT_EQ(hero->Splash(10, 0, ElementType::Non, 9, BuffType::Non, 0, 0), 2);  // the hero too
    EXPECT_FLOAT_EQ(hero->hp, 80);

    // A splashed burn or poison always counts 3, whatever the count given; others keep theirs.
    EXPECT_EQ(hero->Splash(40, 1, ElementType::Non, 9, BuffType::Poison, 1, 0), 2);
    // The call asked for 1 and the buff holds 3, with the splash's 40 as the caster's attack.
    EXPECT_EQ(inside->buffController->GetBuff(BuffType::Poison)->count, 3);
    EXPECT_FLOAT_EQ(inside->buffController->GetBuff(BuffType::Poison)->casterAtk, 40);
    hero->Splash(40, 1, ElementType::Non, 9, BuffType::Frozen, 2, 0);
    // Frozen keeps the 2 it was given.
    EXPECT_EQ(outside->buffController->GetBuff(BuffType::Frozen)->count, 2);
}

TEST_F(CharacterControlTest, NearestMonsterSearchesSkipTheDeadAndReuseOneList) {
    CharacterControl* hero = MakeUnit(Kind::Hero, 100, 0);
    // With no monsters at all the single search gives null and the list search an empty list, so
    // callers have to be ready for both.
    EXPECT_EQ(hero->GetNearestMonster(), nullptr);
    EXPECT_TRUE(hero->GetNearestMonsters(3).empty());

    EnemyController* far = arena.MakeStillMonster(Vector3(5, 0, 0), 10);
    EnemyController* dead = arena.MakeStillMonster(Vector3(1, 0, 0), 0);
    // This monster and the next are both exactly 2 away; the one made first comes first in the
    // results.
    EnemyController* near = arena.MakeStillMonster(Vector3(0, 0, 2), 10);
    EnemyController* tie = arena.MakeStillMonster(Vector3(0, 0, -2), 10);
    arena.MakeStillMonster(Vector3(120, 0, 0), 10);  // beyond the search
    EXPECT_EQ(hero->GetNearestMonster(), near);
    // The result is a reference to a list the unit owns and refills on each call. A caller that
    // needs it beyond the next search has to copy it, as the check two lines on shows: the three
    // found become two.
    std::vector<EnemyController*>& found = hero->GetNearestMonsters(3);
    EXPECT_EQ(found, (std::vector<EnemyController*>{near, tie, far}));
    EXPECT_EQ(&hero->GetNearestMonsters(2), &found);
    EXPECT_EQ(found, (std::vector<EnemyController*>{near, tie}));
    (void)dead;

    // A monster asking leaves itself out of the list, not out of the single search.
    EXPECT_EQ(near->GetNearestMonster(), near);
    // Apart from itself, the other one is 4 away and the far one about 5.4, so the former is
    // picked.
    EXPECT_EQ(near->GetNearestMonsters(1), (std::vector<EnemyController*>{tie}));
}

TEST_F(CharacterControlTest, RepelPushesAlongTheGroundAwayFromThePoint) {
    CharacterControl* minion = MakeUnit(Kind::Minion, 100, 0);
    // The minion stands at x = -3 and the point at -5, so it is pushed 2 along x to -1. The
    // point's height of 3 is ignored; counted in, it would have tilted the push and shortened the
    // way along the ground to about 1.1.
    minion->DoRepel(Vector3(-5, 3, 0), 2);
    EXPECT_NEAR(minion->transform()->position().x, -1, 1e-4);
    EXPECT_NEAR(minion->transform()->position().z, 0, 1e-4);
    // With no distance there is no direction to normalise, so the unit has to stay where it is
    // instead of getting an invalid position.
    minion->DoRepel(minion->transform()->position(), 2);  // from its own place: nowhere to go
    EXPECT_NEAR(minion->transform()->position().x, -1, 1e-4);
}

TEST_F(CharacterControlTest, NumbersOfOneUnitQueueATenthOfASecondApart) {
    CharacterControl* minion = MakeUnit(Kind::Minion, 100, 0);
    // Some time has to pass first so that the unit's queue starts out free.
    world.Step(1);
    // DoWord returns how long the new number has to wait and books the next tenth of a second.
    // Three calls in one frame get 0, 0.1 and 0.2, and the queue then ends at 0.3.
    EXPECT_FLOAT_EQ(minion->DoWord(), 0);
    EXPECT_NEAR(minion->DoWord(), 0.1f, 1e-5);
    EXPECT_NEAR(minion->DoWord(), 0.2f, 1e-5);
    world.StepFrames(3);  // 0.1 s later the queue is 0.1 s long
    // Of the 0.3 s booked, 0.1 s has run off, so the next number waits 0.2 s.
    EXPECT_NEAR(minion->DoWord(), 0.2f, 1e-4);
    world.Step(1);
    // After a second the whole queue has run out and the wait is 0 again, not a negative number.
    EXPECT_FLOAT_EQ(minion->DoWord(), 0);
}

}  // namespace

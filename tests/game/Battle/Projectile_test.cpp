// What carries damage through the arena: bullets (flight, end, sides, hits), beams (their short
// window, their sides, the first victim only), the poison plane and the rounds of every trap, the
// lizard bomb on its fuse and on its carrier's death, and the weapon spirits' hits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Battle/Bullet.h"
#include "Battle/Elf.h"
#include "Battle/Laser.h"
#include "Battle/LizardBomb.h"
#include "Battle/Trap/PoisonPlane.h"
#include "Battle/Weapon.h"
#include "Scenes/BattleEffects.h"
#include "UnitArena.h"
#include "engine/physics/Collider.h"

namespace {

using engine::Vector3;
using unit_arena::Arena;
using unit_arena::EffectTemplate;

// Starting health of each unit in these tests; losses are measured down from it.
constexpr float kHp = 100;

// A trigger reports what overlaps it without blocking movement. The default centre raises a box of
// height 1 so that it spans y 0 to 1, standing on the ground.
engine::BoxCollider* AddTrigger(engine::GameObject& root, Vector3 size, Vector3 center = Vector3(0, 0.5f, 0)) {
    auto* box = root.AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = size;
    box->center = center;
    return box;
}

// The prefab is a function-local static, so it is built once and outlives each arena whose pool
// was handed a reference to it. Its name is the key LiveOf counts by.
const engine::Prefab& BulletTemplate() {
    static const engine::Prefab prefab("TestBullet", [](engine::GameObject& root) {
        AddTrigger(root, Vector3(0.3f, 0.3f, 0.3f));
        auto* bullet = root.AddComponent<Bullet>();
        bullet->hitAnim = &EffectTemplate("TestImpact");
        bullet->speed = 5;
    });
    return prefab;
}

// A beam across the row of units of the side test, or two crossing bars when `parts` is 2.
const engine::Prefab& BeamTemplate(int parts = 1) {
    static const engine::Prefab line("TestBeam", [](engine::GameObject& root) {
        // Fourteen wide and centred on the beam, so a beam at x 0 covers x -7 to 7 and with it the
        // units at -4, -2, 2 and 4.
        AddTrigger(root, Vector3(14, 1, 1));
        root.AddComponent<Laser>();
    });
    static const engine::Prefab cross("TestCross", [](engine::GameObject& root) {
        // Two separate triggers on one Laser overlap in the middle, so a unit standing there is
        // touched twice by the same beam.
        AddTrigger(root, Vector3(3, 1, 1));
        AddTrigger(root, Vector3(1, 1, 3));
        root.AddComponent<Laser>();
    });
    return parts == 1 ? line : cross;
}

// The same long box as the beam, so that one plane lies under the whole row of units.
const engine::Prefab& PoisonTemplate() {
    static const engine::Prefab prefab("TestPoison", [](engine::GameObject& root) {
        AddTrigger(root, Vector3(14, 1, 1));
        root.AddComponent<PoisonPlane>()->roundMax = 5;
    });
    return prefab;
}

// The bomb has no trigger of its own; its reach is given to Init together with its damage.
const engine::Prefab& BombTemplate() {
    static const engine::Prefab prefab("TestBomb", [](engine::GameObject& root) {
        root.AddComponent<LizardBomb>()->hitAmin = &EffectTemplate("TestBlast");
    });
    return prefab;
}

// Counts its rounds' periodic effects.
class CountingTrap : public Trap {
public:
    int attacks = 0;
    // Replaces the round's effect with a counter, so the trap test sees the timing of the rounds
    // and nothing else.
    void DoAttack() override { ++attacks; }
};

// Four units stand in a row at z 4: hero, minion, monster and opponent at x -4, -2, 2 and 4. One
// beam or one flight along x can touch them all, and shots that should miss are started at z -8.
class ProjectileTest : public ::testing::Test {
protected:
    ProjectileTest() : arena(world) {
        hero = arena.MakeHero(Vector3(-4, 0, 4), kHp);
        hero->gameObject()->set_tag("Player");
        minion = arena.MakeMinion(Vector3(-2, 0, 4), kHp, MinionType::Hurtable);
        minion->gameObject()->set_tag("Minion");
        monster = arena.MakeStillMonster(Vector3(2, 0, 4), kHp);
        monster->gameObject()->set_tag("Enemy");
        // The duel opponent: tagged as the hero is, a monster underneath.
        opponent = arena.MakeStillMonster(Vector3(4, 0, 4), kHp);
        opponent->gameObject()->set_tag("Player");
        world.StepFrames(1);
    }

    // The side and the hit rule are written on each shot because the bullet comes from the pool
    // and may have been used before. They go in before Init, which can still change the side; the
    // false passed here leaves it as given.
    Bullet* Fire(Vector3 at, Vector3 dir, float dmg, bool affectsPlayer, bool destroyOnHit = true) {
        auto* bullet = arena.pool->GetObj(BulletTemplate(), at)->GetComponent<Bullet>();
        bullet->isAffectPlayer = affectsPlayer;
        bullet->isDestroyOnHit = destroyOnHit;
        bullet->Init(dir, dmg, false, ElementType::Non);
        return bullet;
    }
    // A beam has no Init call here: its damage and side are set directly after it is taken, before
    // the world steps and it can touch anyone.
    Laser* Beam(Vector3 at, float dmg, bool affectsPlayer, int parts = 1) {
        auto* laser = arena.pool->GetObj(BeamTemplate(parts), at)->GetComponent<Laser>();
        laser->dmg = dmg;
        laser->isAffectPlayer = affectsPlayer;
        return laser;
    }
    // Health lost by the hero, the minion, the monster and the opponent.
    std::vector<float> Losses() const {
        return {kHp - hero->hp, kHp - minion->hp, kHp - monster->hp, kHp - opponent->hp};
    }
    // Counts active objects directly under the pool. An impact shown on a victim is a child of
    // that unit and is not included.
    int LiveOf(const std::string& key) const {
        int count = 0;
        engine::Transform* pool = arena.pool->transform();
        for (int i = 0; i < pool->childCount(); ++i) {
            engine::GameObject* child = pool->GetChild(i)->gameObject();
            if (child->activeSelf() && ObjectPoolManager::PoolKey(child->name()) == key) ++count;
        }
        return count;
    }

    // The arena is constructed from the world, so the world has to be declared first.
    test::World world;
    Arena arena;
    CharacterControl* hero = nullptr;
    MinionController* minion = nullptr;
    EnemyController* monster = nullptr;
    EnemyController* opponent = nullptr;
};

struct SideCase {
    const char* name;
    bool beam;
    bool affectsPlayer;
    std::vector<float> losses;  // hero, minion, monster, opponent
};

// The opponent carries the hero's tag but is hurt along with the monster, so the tag alone does
// not decide the side. Health is refilled before each case, which lets every row state its losses
// from 100.
TEST_F(ProjectileTest, ShotsAndBeamsHurtOnlyTheSideTheyAffect) {
    const std::vector<SideCase> cases{
        {"the hero's bullet", false, false, {0, 0, 10, 10}},
        {"a monster's bullet", false, true, {10, 10, 0, 0}},
        {"the hero's beam", true, false, {0, 0, 10, 10}},
        {"a monster's beam", true, true, {10, 10, 0, 0}},
    };
    for (const SideCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (CharacterControl* unit : {static_cast<CharacterControl*>(hero), static_cast<CharacterControl*>(minion),
                                       static_cast<CharacterControl*>(monster), static_cast<CharacterControl*>(opponent)})
            unit->hp = kHp;
        if (c.beam) {
            Beam(Vector3(0, 0, 4), 10, c.affectsPlayer);
        } else {
            // Through the whole row: a bullet that is not destroyed on a hit hits every unit it touches.
            Fire(Vector3(-7, 0, 4), Vector3(1, 0, 0), 10, c.affectsPlayer, false);
        }
        // At speed 5 the bullet covers 15 units in this time, from x -7 to 8, and so passes the
        // last unit at x 4.
        world.Step(3);
        EXPECT_EQ(Losses(), c.losses);
    }
}

// The hero is 4 away and the bullet flies at 5, so they meet shortly before 0.8 s: nothing is lost
// at 0.6 s and the hit is done by 1 s.
TEST_F(ProjectileTest, ABulletEndsAtItsFirstVictimAndShowsItsImpactThere) {
    const int heroParts = hero->transform()->childCount();
    Fire(Vector3(-4, 0, 8), Vector3(0, 0, -1), 10, true);
    world.Step(0.6f);
    EXPECT_EQ(Losses(), (std::vector<float>{0, 0, 0, 0}));
    world.Step(0.4f);
    EXPECT_FLOAT_EQ(kHp - hero->hp, 10);
    EXPECT_EQ(hero->transform()->childCount(), heroParts + 1) << "the impact";
    EXPECT_EQ(LiveOf("TestBullet"), 0);
}

// A direction of length 1.5 at speed 5 gives 7.5 units in a second, so the bullet goes from z -8
// to -0.5. It flies along x 0, between the units of the row.
TEST_F(ProjectileTest, ABulletFliesItsDirectionsLengthTimesItsSpeed) {
    Bullet* bullet = Fire(Vector3(0, 0, -8), Vector3(0, 0, 1.5f), 10, true);
    world.Step(1);
    EXPECT_NEAR(bullet->transform()->position().z, -8 + 7.5f, 0.05f);
    EXPECT_NEAR(bullet->time, 1, 0.02f);
}

// The first bullet has 2.5 units to go to the limit at x 12.5, about half a second. The second is
// near x 5 when its one second is up, so only its lifetime can have ended it.
TEST_F(ProjectileTest, ABulletWithoutALifetimeEndsHalfAMetreBeyondTheArenaAndOneWithItOnTime) {
    Bullet* unlimited = Fire(Vector3(10, 0, -8), Vector3(1, 0, 0), 10, true);
    engine::Ref<Bullet> flying(unlimited);
    float lastX = 0;
    // Records the position before each frame, so lastX ends as the last place where the bullet was
    // still active. The bound of 20 stops the loop should the bullet never end.
    while (flying->gameObject()->activeSelf() && lastX < 20) {
        lastX = flying->transform()->position().x;
        world.StepFrames(1);
    }
    EXPECT_LE(lastX, 12.5f) << "still flying at the edge";
    EXPECT_GT(flying->transform()->position().x, 12.5f);
    EXPECT_EQ(LiveOf("TestImpact"), 1) << "its impact where it ended";

    Bullet* timed = Fire(Vector3(0, 0, -8), Vector3(1, 0, 0), 10, true);
    // Set after Fire has armed the bullet; the checks at 0.95 s and 1.05 s lie on either side of
    // it.
    timed->timeMax = 1;
    world.Step(0.95f);
    EXPECT_TRUE(timed->gameObject()->activeSelf());
    world.Step(0.1f);
    EXPECT_FALSE(timed->gameObject()->activeSelf());
}

// Arms the bullet by hand because Fire passes false as Init's third argument. With true, Init
// turns a bullet meant for the monsters' side against the hero's, and it clears a bonus set
// beforehand.
TEST_F(ProjectileTest, TheDuelOpponentsBulletTurnsOnTheHerosSide) {
    auto* bullet = arena.pool->GetObj(BulletTemplate(), Vector3(0, 0, -8))->GetComponent<Bullet>();
    bullet->isAffectPlayer = false;
    bullet->bonus = 0.5f;
    bullet->Init(Vector3(1, 0, 0), 10, true, ElementType::Fire);
    EXPECT_TRUE(bullet->isAffectPlayer);
    EXPECT_FLOAT_EQ(bullet->bonus, 0) << "a weapon sets its bonus after arming";
    EXPECT_EQ(bullet->elementType, ElementType::Fire);
    EXPECT_NEAR((bullet->transform()->forward() - Vector3(1, 0, 0)).magnitude(), 0, 1e-4f) << "it faces its flight";
}

TEST_F(ProjectileTest, ABeamHurtsOnlyInItsFirstTenthOfASecond) {
    // Ten units away from the beam, so the hero is out of reach while the beam can still hurt.
    hero->transform()->set_position(Vector3(-4, 0, -6));
    Laser* beam = Beam(Vector3(0, 0, 4), 10, true);
    world.Step(0.15f);
    EXPECT_FALSE(beam->isEffect);
    // Moved into the beam 0.15 s after it appeared, when its window of 0.1 s has closed.
    hero->transform()->set_position(Vector3(-4, 0, 4));
    world.Step(0.2f);
    EXPECT_FLOAT_EQ(hero->hp, kHp) << "touched too late";
}

// Both the monster and the opponent stand in the beam. Which of them is touched first does not
// matter, so the two losses are added: 10 means one hit, 20 would mean two.
TEST_F(ProjectileTest, ABeamThatStopsAtItsFirstVictimHurtsOneOfTwo) {
    Laser* beam = Beam(Vector3(0, 0, 4), 10, false);
    beam->isDestroyOnHit = true;
    world.Step(0.2f);
    EXPECT_FLOAT_EQ((kHp - monster->hp) + (kHp - opponent->hp), 10);
}

// The monster stands where the bars cross and touches both triggers, yet it must lose 10 and not
// 20.
TEST_F(ProjectileTest, ABeamOfTwoCrossingBarsHurtsAUnitInBothOnce) {
    Beam(monster->transform()->position(), 10, false, 2);
    world.Step(0.2f);
    EXPECT_FLOAT_EQ(kHp - monster->hp, 10);
}

// Poison sorts the units differently from shots: the opponent is poisoned together with the hero
// and the minion, while a monster's bullet or beam leaves it unharmed.
TEST_F(ProjectileTest, APoisonPlanePoisonsTheHerosSideAndTheOpponentButNoMonster) {
    auto* plane = arena.pool->GetObj(PoisonTemplate(), Vector3(0, 0.01f, 4))->GetComponent<PoisonPlane>();
    plane->poisonAtk = 7;
    world.StepFrames(2);
    EXPECT_TRUE(hero->buffController->IsHaveBuff(BuffType::Poison));
    EXPECT_TRUE(minion->buffController->IsHaveBuff(BuffType::Poison));
    EXPECT_TRUE(opponent->buffController->IsHaveBuff(BuffType::Poison));
    EXPECT_FALSE(monster->buffController->IsHaveBuff(BuffType::Poison));
}

TEST_F(ProjectileTest, ATrapFiresEachRoundButTheLastAndThenShrinksBackIntoThePool) {
    // Made directly under the pool rather than from a template; its name is what lets GetObj find
    // it again once it has been recycled.
    engine::GameObject* object = engine::GameObject::Create("TestTrap", arena.pool->gameObject());
    auto* trap = object->AddComponent<CountingTrap>();
    trap->roundMax = 5;
    trap->timeMax = 1;
    std::vector<float> attackTimes;
    float goneAt = -1;
    // Runs at 30 frames a second for at most 6 seconds, enough for five rounds of one second and
    // the shrinking that follows.
    for (int frame = 1; frame <= 6 * 30 && goneAt < 0; ++frame) {
        const int before = trap->attacks;
        world.StepFrames(1);
        const float now = static_cast<float>(frame) / 30;
        if (trap->attacks != before) attackTimes.push_back(now);
        if (!object->activeSelf()) goneAt = now;
    }
    // A round starts over from nothing once it is due, so each lasts up to a frame longer.
    ASSERT_EQ(attackTimes.size(), 4u) << "never at its last round";
    // Each round can run over by up to a frame, about 0.033 s, and the delays add up, so the
    // tolerance grows from 0.05 for the first attack to 0.2 for the fourth.
    for (std::size_t i = 0; i < attackTimes.size(); ++i) EXPECT_NEAR(attackTimes[i], 1.f + i, 0.05f * (i + 1)) << i;
    EXPECT_NEAR(goneAt, 5.1f, 0.25f) << "shrunk away after the fifth";
    // Taking the trap again must undo what its first life left behind: the rounds start from 0 and
    // the shrunken scale returns to 1.
    arena.pool->GetObj("TestTrap");
    EXPECT_TRUE(object->activeSelf()) << "taken again";
    EXPECT_EQ(trap->round, 0);
    EXPECT_FLOAT_EQ(object->transform()->localScale().x, 1);
}

// With a reach of 2 the bomb hurts its carrier and the neighbour 1.9 away but not the one 3 away.
// The checks at 2.9 s and 3.1 s lie on either side of the fuse.
TEST_F(ProjectileTest, ALizardBombBurstsOnItsCarriersSideThreeSecondsAfterItIsStuck) {
    EnemyController* beside = arena.MakeStillMonster(Vector3(2, 0, 5.9f), kHp);
    EnemyController* away = arena.MakeStillMonster(Vector3(2, 0, 7), kHp);
    auto* bomb = arena.pool->GetObj(BombTemplate(), monster->transform())->GetComponent<LizardBomb>();
    EXPECT_TRUE(arena.pool->CheckPrefabs("TestBlast")) << "its burst is ready in the pool";
    bomb->Init(monster, 2, 30);
    world.Step(2.9f);
    EXPECT_FLOAT_EQ(monster->hp, kHp);
    world.Step(0.2f);
    EXPECT_FLOAT_EQ(kHp - monster->hp, 30);
    EXPECT_FLOAT_EQ(kHp - beside->hp, 30);
    EXPECT_FLOAT_EQ(away->hp, kHp);
    EXPECT_FLOAT_EQ(hero->hp, kHp) << "the carrier's side only";
    EXPECT_FALSE(bomb->gameObject()->activeSelf());
}

// The carrier is killed after 1 s by one point more than its health, and the neighbour is hurt
// within two frames. The last check comes at about 3.5 s, after the fuse would have run out; a
// second burst would raise the loss to 60.
TEST_F(ProjectileTest, ABombOnAMonsterThatDiesGoesOffThenAndNotAgain) {
    EnemyController* beside = arena.MakeStillMonster(Vector3(2, 0, 5), kHp);
    auto* bomb = arena.pool->GetObj(BombTemplate(), monster->transform())->GetComponent<LizardBomb>();
    bomb->Init(monster, 2, 30);
    world.Step(1);
    monster->Hurt(kHp + 1, DmgSourceType::Player, ElementType::Non, 0, false);
    world.StepFrames(2);
    EXPECT_FLOAT_EQ(kHp - beside->hp, 30) << "when its carrier died";
    EXPECT_FALSE(bomb->gameObject()->activeSelf());
    world.Step(2.5f);
    EXPECT_FLOAT_EQ(kHp - beside->hp, 30) << "its fuse went with it";
}

// Adds a weapon for the spirits to belong to. It is disabled so that it does nothing by itself and
// serves only as their owner and the holder of elfList.
class SpiritTest : public ProjectileTest {
protected:
    SpiritTest() {
        engine::GameObject* holder = engine::GameObject::Create("SpiritWeapon");
        weapon = holder->AddComponent<Weapon>();
        weapon->set_enabled(false);
    }
    // Puts the spirit on the same object as a bullet, which is how the bullet's hit can find it.
    // The id is set before Init ties the spirit to the weapon.
    Elf* Spirit(int id) {
        engine::GameObject* object = arena.pool->GetObj(BulletTemplate(), Vector3(0, 0, -8));
        auto* spirit = object->AddComponent<Elf>();
        spirit->spiritId = id;
        spirit->Init(weapon);
        return spirit;
    }
    Weapon* weapon = nullptr;
};

TEST_F(SpiritTest, AFrostSpiritHurtsItsVictimWithIceAndFreezesTheVictimsSide) {
    EnemyController* beside = arena.MakeStillMonster(Vector3(2, 0, 5.5f), kHp);
    Spirit(34)->Hit(monster, 20);
    EXPECT_FLOAT_EQ(kHp - monster->hp, 20);
    EXPECT_FLOAT_EQ(beside->hp, kHp);
    EXPECT_TRUE(monster->buffController->IsHaveBuff(BuffType::Frozen));
    EXPECT_TRUE(beside->buffController->IsHaveBuff(BuffType::Frozen));
    EXPECT_FALSE(hero->buffController->IsHaveBuff(BuffType::Frozen));
}

// With no second monster the hop has nowhere to go and must not return to the first, so the loss
// stays at 20 * 0.8 = 16. Once a neighbour stands 2 away it is hit a moment later for the same 16,
// not for a further reduced amount.
TEST_F(SpiritTest, AChainSpiritOnALoneMonsterHurtsItOnceAndHopsOnToTheNearest) {
    opponent->hp = 0;  // out of the searches
    Spirit(37)->Hit(monster, 20);
    world.Step(0.3f);
    EXPECT_FLOAT_EQ(kHp - monster->hp, 16) << "0.8 of the attack, and no monster to hop to";

    EnemyController* next = arena.MakeStillMonster(Vector3(2, 0, 6), kHp);
    Spirit(37)->Hit(monster, 20);
    EXPECT_FLOAT_EQ(next->hp, kHp) << "the hop is on its way";
    world.Step(0.3f);
    EXPECT_FLOAT_EQ(kHp - next->hp, 16);
}

// The bullet is armed with 10 and Hit is called directly, without a flight. A loss of 20 shows
// that the spirit on the same object decided the damage; the bullet's own would have been 10, and
// both together 30.
TEST_F(SpiritTest, ASpiritsBulletAppliesTheSpiritInsteadOfItsDamage) {
    Elf* spirit = Spirit(31);
    spirit->GetComponent<Bullet>()->Init(Vector3(1, 0, 0), 10, false, ElementType::Non);
    spirit->GetComponent<Bullet>()->Hit(monster);
    EXPECT_FLOAT_EQ(kHp - monster->hp, 20) << "twice the attack in fire";
}

// Recycling deactivates the spirit's object, and that alone must take it off the list. The
// remaining spirit moves up to index 0, so no empty entry is left behind.
TEST_F(SpiritTest, AHiddenSpiritLeavesItsWeaponsList) {
    Elf* first = Spirit(32);
    Elf* second = Spirit(32);
    ASSERT_EQ(weapon->elfList.size(), 2u);
    arena.pool->RecycleObj(first->gameObject());
    ASSERT_EQ(weapon->elfList.size(), 1u);
    EXPECT_EQ(weapon->elfList[0].get(), second);
}

}  // namespace

// Monsters on a small arena, set up from tables written for the test: their stats by mode and
// wave, a pooled copy's second life, target choice, vision and flight, hops, turning, the
// late-wave bonus and the damage reserved on their way.
#include "Battle/EnemyController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "UnitArena.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Time.h"
#include "game/Data/ConfigTablesTest.h"

namespace {

using engine::Vector3;
using unit_arena::Arena;

// id: type, health and growth, attack and growth, hop, interval, attack interval, range, style + 1,
// warning, skill.
constexpr const char* kMonsters = R"({
  "1": {"id": 1, "figure": "slime", "type": 0, "hpInit": 20, "moveDistance": 1, "interval": 1, "atkInterval": 2, "range": 5, "actType": 4},
  "2": {"id": 2, "figure": "bat", "type": 0, "hpInit": 12, "hpGrowth": 3, "atkInit": 3, "atkGrowth": 0.5, "moveDistance": 1, "interval": 0.8, "atkInterval": 1.5, "range": 2, "actType": 1},
  "3": {"id": 3, "figure": "crab", "type": 1, "hpInit": 30, "moveDistance": 1, "interval": 0.5, "atkInterval": 1, "range": 3, "actType": 2},
  "4": {"id": 4, "figure": "stone", "type": 0, "hpInit": 30, "moveDistance": 1, "interval": 0.8, "atkInterval": 1, "range": 2, "actType": 3},
  "5": {"id": 5, "figure": "ogre", "type": 2, "hpInit": 100, "hpGrowth": 10, "atkInit": 8, "atkGrowth": 1, "moveDistance": 1, "interval": 1, "atkInterval": 1.6, "range": 2, "actType": 1},
  "6": {"id": 6, "figure": "rat", "type": 0, "hpInit": 10, "moveDistance": 1, "interval": 0.1, "atkInterval": 1, "range": 2, "actType": 1},
  "7": {"id": 7, "figure": "mother", "type": 1, "hpInit": 200, "atkInit": 6, "moveDistance": 1, "interval": 1, "atkInterval": 1, "range": 2, "actType": 1, "skill": 16},
  "8": {"id": 8, "figure": "egg", "type": 0, "hpInit": 1, "moveDistance": 1, "interval": 0, "atkInterval": 1, "range": 1, "actType": 1},
  "19": {"id": 19, "figure": "egg", "type": 0, "hpInit": 1, "moveDistance": 1, "interval": 1, "atkInterval": 1, "range": 1, "actType": 3}
})";
constexpr const char* kRewards = R"({"1": {"id": 1, "grow": 2}})";
constexpr const char* kChallenges = R"({"1": {"id": 1, "deck": 2, "slime": 500}})";

std::shared_ptr<const engine::AnimatorController> MonsterAnimation() {
    return engine::AnimatorController::Builder()
        .Trigger("Born")
        .Trigger("Move")
        .Trigger("Idle")
        .Trigger("Attack")
        .Bool("isFlee")
        .State("Stand", 1.f).Loop()
        .State("Move", 0.5f).Loop()
        .State("Attack", 0.3f)
        .FromAnyState("Move").If("Move")
        .FromAnyState("Attack").If("Attack")
        .FromAnyState("Stand").If("Idle")
        .Transition("Attack", "Stand").ExitTime(1.f)
        .Build();
}

void BuildMonster(engine::GameObject& root) {
    root.set_tag("Enemy");
    engine::GameObject::Create("Body", &root);
    root.AddComponent<engine::CharacterController>()->radius = 0.5f;
    root.AddComponent<engine::Animator>()->set_controller(MonsterAnimation());
    root.AddComponent<BuffController>()->buffTemplates = BuffPrefab::All();
    root.AddComponent<EnemyController>();
}

const engine::Prefab& MonsterTemplate() {
    static const engine::Prefab prefab("Monster_test", BuildMonster);
    return prefab;
}

class EnemyControllerTest : public ConfigTablesTest {
protected:
    void SetUp() override {
        ConfigTablesTest::SetUp();
        UseOwnTables({{"cfg_monster.json", kMonsters}, {"cfg_reward.json", kRewards}, {"cfg_challenge.json", kChallenges}});
        StartArena(BattleMode::Stage);
    }

    void StartArena(BattleMode mode) {
        arena.reset();
        world.emplace();
        arena.emplace(*world, mode);
        arena->pool->prefabs.push_back(&MonsterTemplate());
        hero = arena->MakeHero(Vector3::zero(), 1000);
    }

    EnemyController* Spawn(int id, Vector3 pos, int wave = 1) {
        arena->game->wave = wave;
        engine::GameObject* o = arena->pool->GetObj(MonsterTemplate(), pos);
        auto* monster = o->GetComponent<EnemyController>();
        monster->Init(id);
        return monster;
    }

    // Past the 0.5-s appearance, which ends in idle whatever the monster was doing, with the
    // monster's timers where they were: the state machine waits outside the fight.
    void Settle() {
        arena->game->state = BattleState::Waiting;
        world->Step(0.6f);
        arena->game->state = BattleState::Fighting;
    }

    static float X(const CharacterControl* unit) { return unit->transform()->position().x; }
    static float Z(const CharacterControl* unit) { return unit->transform()->position().z; }

    std::optional<test::World> world;
    std::optional<Arena> arena;
    CharacterControl* hero = nullptr;
};

TEST_F(EnemyControllerTest, StatsComeFromTheRowTheWaveAndTheMapsGrowth) {
    struct Case {
        BattleMode mode;
        int id, wave;
        float hp, atk;
        int monsterType;
        bool isBoss;
        float scale;
    };
    const Case cases[] = {
        {BattleMode::Stage, 2, 0, 12, 3, 0, false, 1},   // no negative factor before the first wave
        {BattleMode::Stage, 2, 1, 12, 3, 0, false, 1},   // the row's base
        {BattleMode::Stage, 2, 2, 18, 4, 0, false, 1},   // one step, grown x 2
        {BattleMode::Stage, 2, 4, 30, 6, 0, false, 1},
        {BattleMode::Horde, 2, 2, 18, 4, 0, false, 1},
        {BattleMode::Stage, 5, 9, 260, 24, 2, false, 1.5f},  // big, but not yet a boss
        {BattleMode::Stage, 5, 10, 280, 26, 2, true, 1.5f},
        {BattleMode::Slime, 1, 3, 500, 0, 0, false, 1},  // the challenge row's slime
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " wave " + std::to_string(c.wave));
        StartArena(c.mode);
        EnemyController* monster = Spawn(c.id, Vector3(5, 0, 5), c.wave);
        EXPECT_FLOAT_EQ(monster->hpMax, c.hp);
        EXPECT_FLOAT_EQ(monster->hp, c.hp);
        EXPECT_FLOAT_EQ(monster->baseHp, c.hp);
        EXPECT_FLOAT_EQ(monster->atk, c.atk);
        EXPECT_FLOAT_EQ(monster->baseAtk, c.atk);
        EXPECT_EQ(monster->monsterType, c.monsterType);
        EXPECT_EQ(monster->isBoss, c.isBoss);
        EXPECT_FLOAT_EQ(monster->transform()->localScale().x, c.scale);
        EXPECT_TRUE(arena->ground->enemyList.Contains(monster));
    }
}

TEST_F(EnemyControllerTest, ASpawnerThatSetsHealthKeepsItsStatsAndType) {
    engine::GameObject* o = arena->pool->GetObj(MonsterTemplate(), Vector3(4, 0, 0));
    auto* monster = o->GetComponent<EnemyController>();
    monster->monsterType = 1;
    monster->hpMax = monster->hp = monster->baseHp = 7;
    monster->atk = monster->baseAtk = 9;
    monster->Init(5);
    EXPECT_FLOAT_EQ(monster->hp, 7);
    EXPECT_FLOAT_EQ(monster->atk, 9);
    EXPECT_EQ(monster->monsterType, 1);
    EXPECT_FLOAT_EQ(monster->visionRange, 2);  // the rest comes from the row
}

TEST_F(EnemyControllerTest, ABroodingMonsterLaysFiveSmallCopiesOfItself) {
    EnemyController* mother = nullptr;
    {
        engine::GameObject* o = arena->pool->GetObj(MonsterTemplate(), Vector3(4, 0, 0));
        mother = o->GetComponent<EnemyController>();
        mother->derivatives = {&MonsterTemplate()};
        mother->Init(7);
    }
    ASSERT_EQ(arena->ground->enemyList.size(), 6u);
    for (EnemyController* monster : arena->ground->enemyList) {
        if (monster == mother) continue;
        EXPECT_EQ(monster->monsterId, 19);
        EXPECT_EQ(monster->monsterType, 1);
        EXPECT_FLOAT_EQ(monster->hp, 10);  // 5 % of the mother
        EXPECT_FLOAT_EQ(monster->atk, 6);
        EXPECT_GE(Vector3::Distance(monster->transform()->position(), hero->transform()->position()), 2.f);
    }
}

// A copy that lived through the late-wave bonus comes back from the pool as a fresh one would.
TEST_F(EnemyControllerTest, APooledMonsterReusedAfterTheWaveBonusStartsClean) {
    EnemyController* fast = Spawn(6, Vector3(8, 0, 8));
    EXPECT_FLOAT_EQ(fast->moveTime, 0.1f);  // its hop is cut to its interval, its animation sped up
    EXPECT_FLOAT_EQ(fast->speed, 1.5f);
    for (int i = 0; i < 3; ++i) fast->BonusWave();
    fast->Hurt(100, DmgSourceType::Player, ElementType::Non, 0, false);
    world->Step(1);
    ASSERT_FALSE(fast->gameObject()->activeSelf());

    EnemyController* again = Spawn(2, Vector3(8, 0, -8));
    ASSERT_EQ(again, fast);
    EXPECT_FLOAT_EQ(again->atkBonus, 0);
    EXPECT_FLOAT_EQ(again->moveBonus, 0);
    EXPECT_FLOAT_EQ(again->atk, 3);
    EXPECT_FLOAT_EQ(again->moveTime, 0.15f);
    EXPECT_FLOAT_EQ(again->baseMoveTime, 0.15f);
    EXPECT_FLOAT_EQ(again->speed, 1);
    EXPECT_FLOAT_EQ(again->baseSpeed, 1);
    EXPECT_FLOAT_EQ(again->actionInterval, 0.8f);
    EXPECT_FLOAT_EQ(again->anim->speed, 1);
    EXPECT_TRUE(again->buffController->buffList.empty());
    EXPECT_TRUE(arena->ground->enemyList.Contains(again));
}

TEST_F(EnemyControllerTest, AMonsterWithoutARowIsReportedOnceAndNotSetUp) {
    testing::internal::CaptureStderr();
    EnemyController* lost = Spawn(99, Vector3(5, 0, 0));
    EnemyController* again = Spawn(99, Vector3(5, 0, 0));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("needs row 99"), std::string::npos) << log;
    EXPECT_EQ(log.find("needs row 99"), log.rfind("needs row 99"));
    EXPECT_EQ(again, lost);  // back in the pool and handed out again
    EXPECT_FALSE(lost->gameObject()->activeSelf());
    EXPECT_TRUE(arena->ground->enemyList.empty());
}

TEST_F(EnemyControllerTest, AMonsterSetUpAfterTheWinDiesAtOnce) {
    arena->game->state = BattleState::Won;
    EnemyController* late = Spawn(2, Vector3(5, 0, 0));
    EXPECT_FALSE(arena->ground->enemyList.Contains(late));
    world->Step(0.6f);
    EXPECT_FALSE(late->gameObject()->activeSelf());
}

TEST_F(EnemyControllerTest, TheWaveBonusRaisesAttackAndPace) {
    EnemyController* monster = Spawn(2, Vector3(5, 0, 0));
    for (int i = 0; i < 3; ++i) monster->BonusWave();
    EXPECT_FLOAT_EQ(monster->atk, 3.9f);
    EXPECT_FLOAT_EQ(monster->actionInterval, 0.8f / 1.3f);
    EXPECT_FLOAT_EQ(monster->moveTime, 0.15f / 1.3f);
    EXPECT_FLOAT_EQ(monster->speed, 1.3f);
    EXPECT_FLOAT_EQ(monster->anim->speed, 1.3f);
}

TEST_F(EnemyControllerTest, AReservationLapsesSevenTenthsOfASecondAfterTheLast) {
    EnemyController* monster = Spawn(2, Vector3(9, 0, 9));
    monster->AddPreHurt(30);
    world->Step(0.5f);
    monster->AddPreHurt(10);
    world->Step(0.5f);
    EXPECT_FLOAT_EQ(monster->willDmg, 40);
    monster->RemovePreHurt(15);
    EXPECT_FLOAT_EQ(monster->willDmg, 25);
    monster->RemovePreHurt(100);
    EXPECT_FLOAT_EQ(monster->willDmg, 0);
    monster->AddPreHurt(30);
    world->Step(0.8f);
    EXPECT_FLOAT_EQ(monster->willDmg, 0);
}

TEST_F(EnemyControllerTest, TheTargetIsTheNearestOfTheHeroAndTheMinionsMonstersMayHit) {
    struct Case {
        std::string name;
        MinionType type;
        Vector3 pos;
        float hp;
        bool chosen;
    };
    const Case cases[] = {
        {"a nearer statue", MinionType::Statue, Vector3(3, 0, 0), 10, true},
        {"a nearer hurtable minion", MinionType::Hurtable, Vector3(4, 0, 0), 10, true},
        {"an unhurtable minion", MinionType::Unhurtable, Vector3(5, 0, 0), 10, false},
        {"a ghost", MinionType::Ghost, Vector3(5, 0, 0), 10, false},
        {"a dead statue", MinionType::Statue, Vector3(5, 0, 0), 0, false},
        {"a statue as far as the hero", MinionType::Statue, Vector3(12, 0, 0), 10, false},
        {"a farther statue", MinionType::Statue, Vector3(0, 0, -3), 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartArena(BattleMode::Stage);
        EnemyController* monster = Spawn(2, Vector3(6, 0, 0));
        MinionController* minion = arena->MakeMinion(c.pos, c.hp, c.type);
        monster->CheckTarget();
        EXPECT_EQ(monster->target.get(), c.chosen ? static_cast<CharacterControl*>(minion) : hero);
    }
}

// A tracking monster 6 from the hero hops toward it every 0.8 s: a hop lasts 0.15 s, five frames
// of 2/9; a hop that starts where the last one stood also moves in its first frame. It attacks
// when the hero is within its range + 0.2 at the end of a hop.
TEST_F(EnemyControllerTest, ATrackingMonsterHopsTowardTheHeroThenAttacks) {
    EnemyController* monster = Spawn(2, Vector3(6, 0, 0));
    Settle();
    struct Hop {
        float x;
        ActionState state;
    };
    const std::vector<Hop> expected = {{6 - 10.f / 9, ActionState::Moving},
                                       {6 - 22.f / 9, ActionState::Moving},
                                       {6 - 34.f / 9, ActionState::Moving},
                                       {6 - 46.f / 9, ActionState::Attacking}};
    std::vector<Hop> hops;
    std::vector<int> starts;
    bool wasMoving = false;
    for (int frame = 0; frame < 150; ++frame) {
        world->StepFrames(1);
        if (!wasMoving && monster->isMoving) starts.push_back(frame);
        if (monster->state == ActionState::Attacking) {
            hops.push_back({X(monster), monster->state});
            break;
        }
        if (wasMoving && !monster->isMoving) hops.push_back({X(monster), monster->state});
        wasMoving = monster->isMoving;
    }
    ASSERT_EQ(hops.size(), expected.size());
    for (std::size_t i = 0; i < hops.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(hops[i].x, expected[i].x, 1e-3);
        EXPECT_EQ(hops[i].state, expected[i].state);
    }
    EXPECT_NEAR(Z(monster), 0, 1e-3);
    ASSERT_EQ(starts.size(), 4u);
    for (std::size_t i = 1; i < starts.size(); ++i) EXPECT_NEAR(starts[i] - starts[i - 1], 24, 1) << i;
}

TEST_F(EnemyControllerTest, FrozenOrDizzyStopsTheWholeStateMachine) {
    EnemyController* monster = Spawn(2, Vector3(6, 0, 0));
    Settle();
    world->Step(2);
    const float x = X(monster);
    const float timer = monster->timeDuration;
    monster->buffController->AddBuff(BuffType::Frozen, 3, 0);  // ticks at once, after 1 s and 2 s
    world->Step(1.9f);
    EXPECT_FLOAT_EQ(X(monster), x);
    EXPECT_FLOAT_EQ(monster->timeDuration, timer);
    EXPECT_FLOAT_EQ(monster->anim->speed, 0);
    world->Step(2);
    EXPECT_LT(X(monster), x);
    EXPECT_FLOAT_EQ(monster->anim->speed, 1);
}

TEST_F(EnemyControllerTest, NothingActsOutsideTheFight) {
    EnemyController* monster = Spawn(2, Vector3(6, 0, 0));
    arena->game->state = BattleState::Waiting;
    monster->AddPreHurt(5);
    world->Step(3);
    EXPECT_FLOAT_EQ(X(monster), 6);
    EXPECT_FLOAT_EQ(monster->willDmg, 0);  // the reservation still lapses
}

TEST_F(EnemyControllerTest, AStandMonsterNeverTurnsButHopsTowardAHeroOutOfSight) {
    EnemyController* monster = Spawn(4, Vector3(6, 0, 0));
    world->Step(3);
    EXPECT_LT(X(monster), 6 - 2.f);
    EXPECT_NEAR(Z(monster), 0, 1e-4);
    EXPECT_NEAR(monster->transform()->forward().z, 1, 1e-5);

    EnemyController* turner = Spawn(2, Vector3(-6, 0, 0));
    world->Step(2);
    EXPECT_NEAR(turner->transform()->forward().x, 1, 0.05);  // toward the hero
}

// A keeping monster with no skill: one attack, the one ready at set-up, after its first hop with
// the hero in sight; then only hops.
TEST_F(EnemyControllerTest, AKeepingMonsterAttacksOnceThenOnlyHops) {
    EnemyController* monster = Spawn(3, Vector3(4, 0, 0));
    Settle();
    int attacks = 0;
    int hops = 0;
    ActionState last = monster->state;
    for (int frame = 0; frame < 300; ++frame) {
        world->StepFrames(1);
        if (monster->state != last && monster->state == ActionState::Attacking) ++attacks;
        if (monster->state != last && monster->state == ActionState::Moving) ++hops;
        last = monster->state;
    }
    EXPECT_EQ(attacks, 1);
    EXPECT_GT(hops, 5);
}

// The flee direction for a monster at each spot, the hero and minions around it.
TEST_F(EnemyControllerTest, TheFleeDirectionPointsAwayAndTurnsAlongThePositiveWalls) {
    struct Case {
        std::string name;
        Vector3 monster, hero;
        std::vector<std::pair<MinionType, Vector3>> minions;
        Vector3 fleeDir;
    };
    const float h = std::sqrt(0.5f);
    const std::vector<Case> cases = {
        {"away from the hero", Vector3(3, 0, 0), Vector3::zero(), {}, Vector3(1, 0, 0)},
        {"the hero out of sight", Vector3(6, 0, 0), Vector3::zero(), {}, Vector3::zero()},
        {"a minion pushes too", Vector3(3, 0, 0), Vector3::zero(), {{MinionType::Hurtable, Vector3(3, 0, -3)}},
         Vector3(h, 0, h)},
        {"a statue does not", Vector3(3, 0, 0), Vector3::zero(), {{MinionType::Statue, Vector3(3, 0, -3)}},
         Vector3(1, 0, 0)},
        {"a minion only within sight - 1", Vector3(3, 0, 0), Vector3::zero(), {{MinionType::Ghost, Vector3(3, 0, -4.5f)}},
         Vector3(1, 0, 0)},
        {"turned back along the right wall", Vector3(11.8f, 0, 0), Vector3(9, 0, 0), {}, Vector3(0, 0, -1)},
        {"turned forward along the right wall", Vector3(11.8f, 0, 0.5f), Vector3(9, 0, -1), {}, Vector3(0, 0, 1)},
        {"turned along the far wall", Vector3(0, 0, 11.8f), Vector3(-1, 0, 9), {}, Vector3(1, 0, 0)},
        {"the corner reverses the turn", Vector3(11.8f, 0, 11.8f), Vector3(9, 0, 9), {}, Vector3(-1, 0, 0)},
        {"the left wall is not looked at", Vector3(-11.8f, 0, 0), Vector3(-9, 0, 0), {}, Vector3(-1, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartArena(BattleMode::Stage);
        hero->transform()->set_position(c.hero);
        for (const auto& [type, pos] : c.minions) arena->MakeMinion(pos, 10, type);
        EnemyController* monster = Spawn(1, c.monster);  // sight 5
        monster->CheckFlee();
        EXPECT_NEAR(monster->fleeDir.x, c.fleeDir.x, 1e-4);
        EXPECT_NEAR(monster->fleeDir.z, c.fleeDir.z, 1e-4);
        EXPECT_FLOAT_EQ(monster->fleeDir.y, 0);
    }
}

// Where a keeping monster (sight 3) hops: along its flee direction when something is near, in a
// random direction while the hero is within its sight + 2, toward the hero beyond that.
TEST_F(EnemyControllerTest, AKeepingMonsterHopsAwayAtRandomOrTowardTheHeroByDistance) {
    struct Case {
        std::string name;
        Vector3 monster;
        bool random;
        Vector3 dir;  // when not random
    };
    const Case cases[] = {
        {"the hero near: away", Vector3(2, 0, 0), false, Vector3(1, 0, 0)},
        {"the hero in sight: anywhere", Vector3(0, 0, 4), true, Vector3::zero()},
        {"the hero far: toward it", Vector3(0, 0, 7), false, Vector3(0, 0, -1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartArena(BattleMode::Stage);
        EnemyController* monster = Spawn(3, c.monster);
        monster->DoMove();
        EXPECT_EQ(monster->state, ActionState::Moving);
        EXPECT_NEAR(monster->dir.magnitude(), 1, 1e-4);
        EXPECT_NEAR(monster->dir.y, 0, 1e-6);
        if (!c.random) {
            EXPECT_NEAR(monster->dir.x, c.dir.x, 1e-4);
            EXPECT_NEAR(monster->dir.z, c.dir.z, 1e-4);
        }
    }
    // The random hops of a monster in sight go every way.
    EnemyController* monster = Spawn(3, Vector3(0, 0, 4));
    int east = 0;
    for (int i = 0; i < 40; ++i) {
        monster->DoMove();
        east += monster->dir.x > 0 ? 1 : 0;
    }
    EXPECT_GT(east, 5);
    EXPECT_LT(east, 35);
}

// A fleeing slime 3 from the hero sees it, widens its sight to 7 and runs from it in hops at 1.2
// times its pace (a hop halved to 0.075 s at 0.6 of the pace: 4/15 a frame). Beyond 7 it stops
// fleeing, narrows its sight to 5 and hops back at its plain pace; within 5 it hops away again,
// still at the plain pace, as its vision is looked at only when it has nothing to flee. It never
// stands idle and never attacks.
TEST_F(EnemyControllerTest, AFleeingMonsterRunsAwayInHopsAndNeverRests) {
    EnemyController* slime = Spawn(1, Vector3(3, 0, 0));
    Settle();
    struct Hop {
        float x;
        bool isFlee;
    };
    const std::vector<Hop> expected = {{3 + 20.f / 15, true}, {3 + 44.f / 15, true}, {3 + 68.f / 15, true},
                                       {3 + 68.f / 15 - 12.f / 9, false}, {3 + 68.f / 15 - 24.f / 9, false},
                                       {3 + 68.f / 15 - 12.f / 9, false}};
    std::vector<Hop> hops;
    bool wasMoving = false;
    bool everIdle = false;
    bool everAttacked = false;
    for (int frame = 0; frame < 30 * 60 && hops.size() < expected.size(); ++frame) {
        world->StepFrames(1);
        if (wasMoving && !slime->isMoving) hops.push_back({X(slime), slime->isFlee});
        wasMoving = slime->isMoving;
        if (frame > 5 && slime->state == ActionState::Idling) everIdle = true;
        if (slime->state == ActionState::Attacking || slime->state == ActionState::Warning) everAttacked = true;
    }
    ASSERT_EQ(hops.size(), expected.size());
    for (std::size_t i = 0; i < hops.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(hops[i].x, expected[i].x, 1e-3);
        EXPECT_EQ(hops[i].isFlee, expected[i].isFlee);
    }
    EXPECT_NEAR(Z(slime), 0, 1e-3);
    EXPECT_FALSE(everIdle);
    EXPECT_FALSE(everAttacked);
    EXPECT_FALSE(slime->anim->GetBool("isFlee"));
    EXPECT_EQ(slime->visionRange, 5);
}

// The shipped brood egg has no interval: its hop takes no time, and it stands where it was laid
// instead of dividing by nothing.
TEST_F(EnemyControllerTest, AMonsterWithoutAnIntervalStandsWhereItWasPut) {
    EnemyController* egg = Spawn(8, Vector3(6, 0, 0));
    EXPECT_FLOAT_EQ(egg->moveTime, 0);
    EXPECT_FLOAT_EQ(egg->speed, 1);
    Settle();
    world->Step(1);
    EXPECT_FLOAT_EQ(X(egg), 6);
    EXPECT_FLOAT_EQ(Z(egg), 0);
    EXPECT_EQ(egg->state, ActionState::Moving);
}

TEST_F(EnemyControllerTest, TheAimPointIsRaisedExceptOnTheBiggest) {
    EnemyController* monster = Spawn(2, Vector3(5, 0, 0));
    EXPECT_EQ(monster->GetHitPos(), Vector3(5, 0.7f, 0));
    monster->monsterType = 3;
    EXPECT_EQ(monster->GetHitPos(), Vector3(5, 0, 0));
}

}  // namespace

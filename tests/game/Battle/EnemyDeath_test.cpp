// A monster's hurt and death: the hit flash, the kill count and the win test by mode with the win
// run once, the drops, the kill streak, the split, and the removal with its burst and its return
// to the pool; the spawn marker brings nobody in after the win.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Battle/BornPlane.h"
#include "UnitArena.h"
#include "Scenes/BattleEffects.h"
#include "Tools/ParticleAutoRecycle.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObjects.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/tween/DOTween.h"

namespace {

using engine::Vector3;
using unit_arena::Arena;

// The prefab for a name is built on first use and kept for the whole run. std::map nodes do not
// move when others are added, so the returned reference stays good, and tests may store its
// address in prefab lists. The root gets a Body child with a Model under it.
const engine::Prefab& Pickup(const std::string& name) {
    static std::map<std::string, engine::Prefab> made;
    auto found = made.find(name);
    if (found == made.end()) {
        found = made.emplace(name, engine::Prefab(name, [](engine::GameObject& root) {
                         engine::GameObject::Create("Model", engine::GameObject::Create("Body", &root));
                     })).first;
    }
    return found->second;
}

// The world is declared before the arena because the arena is built from it and must be destroyed
// first. Keep that order when adding members.
class EnemyDeathTest : public ::testing::Test {
protected:
    explicit EnemyDeathTest(BattleMode mode = BattleMode::Stage) : arena(world, mode) {
        // A fixed seed makes draws from the engine's generator repeat from run to run, so the drop
        // counts below do not vary.
        engine::Random::InitState(3);
        // One object of each kind goes into the pool already recycled. These spares are inactive,
        // so Live does not count them.
        for (const engine::Prefab* effect : {&BattleEffects::Die(), &BattleEffects::Crit(), &Pickup("Copper"), &Pickup("Heart")})
            arena.pool->RecycleObj(engine::Instantiate(*effect, arena.pool->gameObject()));
        hero = arena.MakeHero(Vector3(0, 0, -5), 1000);
        world.Step(1);
    }

    // The damage is worked out from the current health, so one hit kills whatever health the
    // monster was made with: 10 health takes 1010.
    void Kill(EnemyController* monster) { monster->Hurt(monster->hp + 1000, DmgSourceType::Player, ElementType::Non, 0, false); }
    void Use(BattleMode mode) { arena.game->mode = mode; }

    // Active pooled objects of the key.
    int Live(const std::string& key) const {
        // Looks at the pool's direct children, so an effect still parented to a monster is not
        // counted. Names pass through PoolKey first, since an instance's name need not equal its
        // key.
        int count = 0;
        for (int i = 0; i < arena.pool->transform()->childCount(); ++i) {
            engine::GameObject* child = arena.pool->transform()->GetChild(i)->gameObject();
            if (child->activeSelf() && ObjectPoolManager::PoolKey(child->name()) == key) ++count;
        }
        return count;
    }

    test::World world;
    Arena arena;
    CharacterControl* hero = nullptr;
};

// killedBefore is the counter before the test's own kill, so 59 stands for the sixtieth death.
struct WinCase {
    const char* name;
    BattleMode mode;
    int killedBefore;
    int wave;
    bool anotherAlive;
    bool won;
};

TEST_F(EnemyDeathTest, TheWinTestOfHordeAndSlimeCountsKillsWavesAndTheLiving) {
    const std::vector<WinCase> cases{
        {"horde: the 60th kill at wave 5", BattleMode::Horde, 59, 5, false, true},
        {"horde: the 59th kill", BattleMode::Horde, 58, 5, false, false},
        {"horde: 60 kills at wave 4", BattleMode::Horde, 59, 4, false, false},
        {"horde: one still alive", BattleMode::Horde, 59, 5, true, false},
        {"slime: the 60th kill at wave 5", BattleMode::Slime, 59, 5, false, true},
    };
    // The cases share one arena, so each sets the state, kill count and wave afresh and has to
    // clear up after itself.
    for (const WinCase& c : cases) {
        SCOPED_TRACE(c.name);
        Use(c.mode);
        arena.game->state = BattleState::Fighting;
        arena.game->monsterKilled = c.killedBefore;
        arena.game->wave = c.wave;
        EnemyController* dying = arena.MakeStillMonster(Vector3(2, 0, 0), 10);
        EnemyController* other = c.anotherAlive ? arena.MakeStillMonster(Vector3(-2, 0, 0), 10) : nullptr;
        Kill(dying);
        EXPECT_EQ(arena.game->state == BattleState::Won, c.won);
        // The dying monster adds one: 59 before gives 60, and 58 gives 59. A survivor would add
        // one more only if a win struck it down.
        EXPECT_EQ(arena.game->monsterKilled, c.killedBefore + 1 + (c.won && other ? 1 : 0));
        // Longer than the two seconds of slow motion that follow a win, so the ending is over
        // before the next case. The survivor is then destroyed, or it would count as still alive
        // there.
        world.Step(2.5f);
        if (other) engine::Destroy(other->gameObject());
        world.StepFrames(1);
        arena.game->SetTimeScale(1);
    }
}

TEST_F(EnemyDeathTest, OnlyABossWinsAStageAndTheWinRunsOnceStrikingDownTheRest) {
    EnemyController* ordinary = arena.MakeStillMonster(Vector3(2, 0, 0), 10);
    EnemyController* boss = arena.MakeStillMonster(Vector3(-2, 0, 0), 50);
    EnemyController* secondBoss = arena.MakeStillMonster(Vector3(0, 0, 3), 50);
    EnemyController* bystander = arena.MakeStillMonster(Vector3(0, 0, 5), 50);
    // The second boss is there to die in the sweep that follows the first one's death, which must
    // not start the win again.
    boss->isBoss = secondBoss->isBoss = true;
    boss->monsterType = secondBoss->monsterType = 2;
    Kill(ordinary);
    EXPECT_EQ(arena.game->state, BattleState::Fighting);

    Kill(boss);
    EXPECT_EQ(arena.game->state, BattleState::Won);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.25f);
    EXPECT_LE(secondBoss->hp, 0);
    EXPECT_LE(bystander->hp, 0);
    // One ordinary monster, the boss, and the two struck down by the win: the sweep's deaths count
    // as kills too.
    EXPECT_EQ(arena.game->monsterKilled, 4);
    for (EnemyController* struck : {secondBoss, bystander}) {
        // Asserted, not just expected, because GetChild(1) below needs a second child. That child
        // is the hit effect the sweep hung on the monster.
        ASSERT_GT(struck->transform()->childCount(), 1);
        EXPECT_EQ(ObjectPoolManager::PoolKey(struck->transform()->GetChild(1)->gameObject()->name()), "Crit");
    }
    // Unscaled: the slow motion ends 2 s of real time later.
    world.Step(1.9f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.25f);
    world.Step(0.2f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
    // The other boss's death started no second ending.
    EXPECT_EQ(engine::DOKill(arena.game), 1);
}

TEST_F(EnemyDeathTest, ASkillZeroMonsterLeavesAHeartInAStageAndNothingInAChallenge) {
    EnemyController* monster = arena.MakeStillMonster(Vector3(2, 0, 0), 10);
    Kill(monster);
    world.StepFrames(2);
    EXPECT_EQ(Live("Heart"), 1);
    // Whether copper dropped is a matter of chance, so the count is saved and compared later
    // instead of being fixed at 0 or 1.
    const int coppers = Live("Copper");

    Use(BattleMode::Horde);
    EnemyController* other = arena.MakeStillMonster(Vector3(3, 0, 0), 10);
    other->skill = 0;
    Kill(other);
    world.StepFrames(2);
    EXPECT_EQ(Live("Heart"), 1);
    EXPECT_EQ(Live("Copper"), coppers);
}

TEST_F(EnemyDeathTest, CopperDropsWithFourInTenDeaths) {
    const int deaths = 200;
    for (int i = 0; i < deaths; ++i) {
        EnemyController* monster = arena.MakeStillMonster(Vector3(2, 0, 0), 10);
        // A skill other than zero keeps hearts out, which the first check after the loop confirms.
        monster->skill = 1;
        Kill(monster);
        world.StepFrames(2);
    }
    EXPECT_EQ(Live("Heart"), 0);
    // 0.4 of 200 is 80, so 55 to 105 passes. The standard deviation is about 7, which puts the
    // margin beyond three of them.
    EXPECT_NEAR(Live("Copper"), 0.4 * deaths, 25);
}

TEST_F(EnemyDeathTest, ThreeKillsWithinASecondFireTheStreakWeapon) {
    // Held by reference, so the lambda sees triggers added after this line. 35 is the weapon id
    // the streak fires.
    const auto& fired = Arena::RackOf(hero)->triggered;
    auto streaks = [&] { return std::count(fired.begin(), fired.end(), 35); };
    for (float wait : {0.f, 0.6f, 0.6f}) {
        world.Step(wait);
        Kill(arena.MakeStillMonster(Vector3(2, 0, 0), 10));
        world.StepFrames(1);
    }
    EXPECT_EQ(streaks(), 0) << "0, 0.6 and 1.2 s are 1.2 s apart";
    // The fourth kill comes at about 1.5 s. The last three, at 0.6, 1.2 and 1.5 s, span 0.9 s, so
    // the window slides along with the kills and does not restart after a miss.
    world.Step(0.3f);
    Kill(arena.MakeStillMonster(Vector3(2, 0, 0), 10));
    world.StepFrames(1);
    EXPECT_EQ(streaks(), 1) << "0.6 to 1.5 s";
}

TEST_F(EnemyDeathTest, TheDeadMonsterBurstsDropsItsWarningsAndReturnsToThePoolHalfASecondLater) {
    EnemyController* monster = arena.MakeStillMonster(Vector3(2, 0, 0), 10);
    monster->deadColor = {engine::Color(1, 0, 0, 1), engine::Color(0, 1, 0, 1)};
    engine::GameObject* warning = engine::Instantiate(Pickup("Range"), arena.pool->gameObject());
    monster->warnPlanes.emplace_back(warning);
    // Hung on the monster itself, to show that whatever is attached is put away with it when it
    // leaves.
    engine::GameObject* attached = engine::Instantiate(BattleEffects::Crit(), monster->gameObject());
    Kill(monster);
    world.StepFrames(2);
    // Two frames after the hit the monster is already off the enemy list, its body hidden and its
    // warnings gone, yet its own object stays active until the half second is up.
    EXPECT_FALSE(arena.ground->enemyList.Contains(monster));
    EXPECT_EQ(Live("Die"), 1);
    EXPECT_FALSE(warning->activeSelf());
    EXPECT_TRUE(monster->warnPlanes.empty());
    EXPECT_FALSE(monster->body->gameObject()->activeSelf());
    EXPECT_TRUE(monster->gameObject()->activeSelf());
    world.Step(0.5f);
    // activeSelf ignores the parent's state, so this shows the effect was switched off itself and
    // not merely hidden along with the monster.
    EXPECT_FALSE(attached->activeSelf());
    EXPECT_FALSE(monster->gameObject()->activeSelf());
}

TEST_F(EnemyDeathTest, TwoHitsATenthOfASecondApartFlashTheSlimeOnce) {
    Use(BattleMode::Slime);
    EnemyController* slime = arena.MakeStillMonster(Vector3(2, 0, 0), 1000);
    slime->set_enabled(true);
    arena.game->state = BattleState::Waiting;
    slime->materialColor = engine::Color(0.2f, 0.8f, 0.3f, 0.5f);
    // Every slot gets a material of its own, so colouring one cannot show up in another slot or
    // another monster.
    for (auto& material : slime->materials) {
        material = std::make_shared<engine::Material>();
        material->set_color(slime->materialColor);
    }
    world.Step(0.3f);
    arena.game->state = BattleState::Fighting;
    // The flash overdrives red, green and blue to 5 but keeps the slime's own alpha of 0.5.
    auto flashed = [&] { return slime->materials[1]->color() == engine::Color(5, 5, 5, 0.5f); };
    slime->Hurt(10, DmgSourceType::Player, ElementType::Non, 0, false);
    EXPECT_TRUE(flashed());
    world.Step(0.1f);
    EXPECT_FALSE(flashed());
    // At 0.1 s the first flash is over, and this hit starts no new one. The hit at 0.3 s does, so
    // the shortest gap between flashes lies between those two times.
    slime->Hurt(10, DmgSourceType::Player, ElementType::Non, 0, false);
    EXPECT_FALSE(flashed());
    world.Step(0.2f);
    slime->Hurt(10, DmgSourceType::Player, ElementType::Non, 0, false);
    EXPECT_TRUE(flashed());
}

TEST_F(EnemyDeathTest, AMarkerBringsNobodyInAfterTheWin) {
    arena.pool->prefabs.push_back(&Pickup("Monster_born"));
    engine::GameObject* marker = engine::Instantiate(Pickup("Monster_born"), arena.pool->gameObject());
    auto* plane = marker->AddComponent<BornPlane>();
    arena.game->state = BattleState::Won;
    // Taken before the marker is started, so the check holds however many monsters the arena
    // begins with.
    const std::size_t monsters = arena.ground->enemyList.size();
    plane->Init(1);
    world.Step(1);
    EXPECT_EQ(arena.ground->enemyList.size(), monsters);
    EXPECT_FALSE(marker->activeSelf());
}

}  // namespace

namespace {

TEST_F(EnemyDeathTest, ASplittingMonsterOf300HealthLeavesThreeOf99) {
    EnemyController* parent = arena.MakeStillMonster(Vector3(2, 0, 0), 300);
    parent->skill = 10;
    parent->baseAtk = 7;
    parent->monsterType = 1;
    // Static, because the monsters keep pointers to this prefab in derivatives.
    static const engine::Prefab monsterPart("Monster_part", [](engine::GameObject& root) {
        engine::GameObject::Create("Body", &root);
        root.AddComponent<BuffController>()->buffTemplates = BuffPrefab::All();
        root.AddComponent<EnemyController>();
    });
    parent->derivatives = {&monsterPart};
    Kill(parent);
    world.StepFrames(2);
    std::vector<EnemyController*> parts;
    for (EnemyController* monster : arena.ground->enemyList) {
        if (monster != parent) parts.push_back(monster);
    }
    ASSERT_EQ(parts.size(), 3u);
    for (EnemyController* copy : parts) {
        // 99 is 33 hundredths of the parent's 300, not an exact third, and it becomes both the
        // current and the full health. Attack is handed down undivided.
        EXPECT_FLOAT_EQ(copy->hp, 99);
        EXPECT_FLOAT_EQ(copy->hpMax, 99);
        EXPECT_FLOAT_EQ(copy->baseAtk, 7);
        EXPECT_EQ(copy->monsterId, 16);
        EXPECT_NEAR(Vector3::Distance(copy->transform()->position(), Vector3(2, 0, 0)), 1, 0.01f);
    }

    // Struck down by the win, it leaves nobody behind.
    EnemyController* late = arena.MakeStillMonster(Vector3(-2, 0, 0), 300);
    late->skill = 10;
    late->derivatives = {&monsterPart};
    // The state is set by hand before the kill, so this death happens in a battle already won. It
    // still counts as a kill and leaves the list, but the three earlier parts remain the only
    // monsters.
    arena.game->state = BattleState::Won;
    const int killed = arena.game->monsterKilled;
    Kill(late);
    world.StepFrames(2);
    EXPECT_EQ(arena.game->monsterKilled, killed + 1);
    EXPECT_FALSE(arena.ground->enemyList.Contains(late));
    EXPECT_EQ(arena.ground->enemyList.size(), 3u);
}

}  // namespace

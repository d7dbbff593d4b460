// The arena's position questions and the battle's target queries, on a bare arena with a hero
// and standing units.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Battle/CharacterControl.h"
#include "Battle/EnemyController.h"
#include "Battle/GameManager.h"
#include "Battle/GroundManager.h"
#include "Battle/Minion/MinionController.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneObjects.h"
#include "engine/core/Transform.h"
#include "support/World.h"

namespace {

using engine::Vector3;

// Bare arena for the position and target tests. The hero is never moved, so it stands at the
// origin and a point's distance from it is simply the point's length. The raw pointers don't own
// anything; the scene's objects live as long as the world does, so a test must not keep them past
// it.
class ArenaTest : public ::testing::Test {
protected:
    ArenaTest() {
        world.Build([this](engine::Scene&) {
            game = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
            ground = engine::GameObject::Create("GroundManager")->AddComponent<GroundManager>();
            // Both sizes count from the middle: 6 by 4 spans x from -6 to 6 and z from -4 to 4.
            ground->width = 6;
            ground->height = 4;
            hero = engine::GameObject::Create("Player")->AddComponent<CharacterControl>();
            hero->hp = 10;
            game->player = hero;
        });
    }

    // Init runs first so that the health and attack bonus a test passes have the last word. Zero
    // health makes a dead monster that is still in the scene, and a bonus above zero makes a
    // buffed one.
    EnemyController* Monster(float hp, float atkBonus = 0) {
        auto* monster = engine::GameObject::Create("Monster")->AddComponent<EnemyController>();
        monster->Init(1);
        monster->hp = hp;
        monster->atkBonus = atkBonus;
        return monster;
    }
    MinionController* Minion(MinionType type, float hp) {
        auto* minion = engine::GameObject::Create("Minion")->AddComponent<MinionController>();
        minion->minionType = type;
        minion->hp = hp;
        return minion;
    }

    test::World world;
    GameManager* game = nullptr;
    GroundManager* ground = nullptr;
    CharacterControl* hero = nullptr;
};

TEST_F(ArenaTest, SpawnPointsStayOnTheArenaAndNeverWithinTwoOfTheHero) {
    // A padding of 1.5 narrows the allowed area to 4.5 on x and 2.5 on z. The points are random,
    // so each padding gets 500 draws, and ASSERT stops at the first bad one.
    for (float padding : {0.f, 1.5f}) {
        for (int i = 0; i < 500; ++i) {
            const Vector3 pos = ground->GetRandomEmptyPos(padding);
            ASSERT_LE(std::abs(pos.x), 6 - padding);
            ASSERT_LE(std::abs(pos.z), 4 - padding);
            ASSERT_EQ(pos.y, 0);
            ASSERT_GE(Vector3::Distance(pos, hero->transform()->position()), GroundManager::kHeroClearance);
        }
    }
}

TEST_F(ArenaTest, ASpawnSearchWithNoRoomLeftStopsAtTheFarthestPointItDrew) {
    // The corners of this arena are only about 1.41 from the hero, short of the clearance of two,
    // so no draw can succeed and the search has to end by itself.
    ground->width = 1;
    ground->height = 1;
    const Vector3 pos = ground->GetRandomEmptyPos(0);
    EXPECT_LE(std::abs(pos.x), 1);
    EXPECT_LE(std::abs(pos.z), 1);
    // Points farther than 1 from the origin fill only about a fifth of the square. A single draw
    // would often miss them, while the farthest of many seldom does.
    EXPECT_GT(pos.magnitude(), 1) << "the corner region, the best the draws offer";
}

TEST_F(ArenaTest, RingPointsLieStrictlyInsideWithinRangeAndOutsideTheHoleUnlessTheMiddleIsAllowed) {
    const Vector3 centre(5, 0, 3);  // near a corner: many draws fall outside
    for (int i = 0; i < 500; ++i) {
        // A radius of 2.5 around this centre reaches x 7.5 and z 5.5, past the edges at 6 and 4,
        // so draws outside the arena have to be rejected or replaced.
        const Vector3 pos = ground->GetRoundRandomPos(centre, 2.5f, false);
        ASSERT_TRUE(ground->CheckPosAvailable(pos));
        const float distance = Vector3::Distance(pos, centre);
        ASSERT_LT(distance, 2.5f);
        ASSERT_GT(distance, 1);
    }
    // With the middle allowed, a point within 1 of the centre need only turn up once; the cap of
    // 2000 keeps the loop finite if it never does.
    bool nearMiddle = false;
    for (int i = 0; i < 2000 && !nearMiddle; ++i) nearMiddle = Vector3::Distance(ground->GetRoundRandomPos(centre, 2.5f, true), centre) <= 1;
    EXPECT_TRUE(nearMiddle);
}

TEST_F(ArenaTest, ARingAroundAPointFarOffTheArenaFallsBackToThatPointHeldInside) {
    const Vector3 pos = ground->GetRoundRandomPos(Vector3(40, 1, -30), 2, false);
    EXPECT_TRUE(ground->CheckPosAvailable(pos));
    // The tolerance is needed because the edge itself counts as outside: the point must be held
    // slightly short of 6 and -4. Its height of 1 is kept.
    EXPECT_NEAR(pos.x, 6, 0.05f);
    EXPECT_NEAR(pos.z, -4, 0.05f);
    EXPECT_EQ(pos.y, 1);
    EXPECT_TRUE(ground->CheckPosAvailable(ground->GetAvailableRandomPos(Vector3(40, 0, 0), 3)));
}

TEST_F(ArenaTest, TheArenasEdgeIsOutside) {
    struct Case {
        Vector3 pos;
        bool inside;
    };
    // Height plays no part, as the row with y 9 shows. The rows at exactly 6 and -4 pin down that
    // the comparison is strict.
    for (const Case& c : {Case{{0, 0, 0}, true}, Case{{5.99f, 9, -3.99f}, true}, Case{{6, 0, 0}, false},
                          Case{{0, 0, -4}, false}, Case{{-6.5f, 0, 0}, false}}) {
        EXPECT_EQ(ground->CheckPosAvailable(c.pos), c.inside) << c.pos.x << "," << c.pos.z;
    }
}

TEST_F(ArenaTest, TargetQueriesSkipTheDeadAndKeepTheArenasOrder) {
    EnemyController* a = Monster(5);
    // This dead monster stands between living ones, so a query that merely took the first entries
    // would return it.
    Monster(0);
    EnemyController* c = Monster(3, 0.1f);
    EnemyController* d = Monster(1);
    EnemyController* e = Monster(2);
    EXPECT_EQ(game->GetAliveMonsters(), (std::vector<EnemyController*>{a, c, d, e}));
    EXPECT_EQ(game->GetRandomMonsters(3), (std::vector<EnemyController*>{a, c, d})) << "the first three, not a draw";
    // Asking for exactly as many as are alive, or for more, gives all four without padding or
    // repeats.
    EXPECT_EQ(game->GetRandomMonsters(4).size(), 4u);
    EXPECT_EQ(game->GetRandomMonsters(9).size(), 4u);
    // Both queries may pick differently on each call, so they are repeated. The buffed monster c
    // may come from GetRandomMonster but not from GetUnbuffMonster.
    for (int i = 0; i < 50; ++i) {
        EnemyController* unbuffed = game->GetUnbuffMonster();
        ASSERT_TRUE(unbuffed == a || unbuffed == d || unbuffed == e) << "never the dead or the buffed";
        EnemyController* any = game->GetRandomMonster();
        ASSERT_NE(any->hp, 0);
    }
}

TEST_F(ArenaTest, WithNoOneToFindTheQueriesReturnNone) {
    Monster(0);
    Monster(4, 0.5f);
    EXPECT_EQ(game->GetUnbuffMonster(), nullptr);
    // Index 1 is the living, buffed monster. The frame after Destroy lets the removal reach the
    // set before its size is read, leaving just the dead one for the queries below.
    engine::Destroy(ground->enemyList.begin()[1]->gameObject());
    world.StepFrames(1);
    EXPECT_EQ(ground->enemyList.size(), 1u) << "a destroyed monster leaves the set";
    EXPECT_EQ(game->GetRandomMonster(), nullptr);
    EXPECT_TRUE(game->GetRandomMonsters(2).empty());
}

TEST_F(ArenaTest, FriendsAreTheHeroThenTheLiveMinionsMonstersMayHit) {
    // Of five minions two qualify: the ghost is of a kind that isn't counted, one has no health
    // and one is disabled. The ghost and the dead one still stay in minionList, hence its size of
    // 4.
    MinionController* statue = Minion(MinionType::Statue, 3);
    Minion(MinionType::Ghost, 3);
    Minion(MinionType::Hurtable, 0);
    MinionController* hurtable = Minion(MinionType::Hurtable, 2);
    MinionController* hidden = Minion(MinionType::Statue, 2);
    hidden->gameObject()->SetActive(false);
    EXPECT_EQ(game->GetFriendlyCharacters(), (std::vector<CharacterControl*>{hero, statue, hurtable}));
    EXPECT_EQ(ground->minionList.size(), 4u) << "a disabled minion leaves the set";
}

TEST_F(ArenaTest, TheWaveBonusRaisesAttackAndPaceByATenthEachTime) {
    EnemyController* monster = Monster(5);
    monster->baseAtk = 10;
    for (int i = 0; i < 3; ++i) monster->BonusWave();
    // The tenths add up and don't compound: 10 * (1 + 3 * 0.1) = 13, where compounding would give
    // 13.31.
    EXPECT_NEAR(monster->atk, 13, 1e-4f);
    EXPECT_NEAR(monster->moveBonus, 0.3f, 1e-6f);
}

}  // namespace

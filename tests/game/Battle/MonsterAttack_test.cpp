// A monster's attacks with the game's own attack templates: the hand-to-hand hit, the warnings it
// lays on the ground, the hit that follows a warning a second later, what each ranged skill fires
// and what reaches the hero, and the boss attacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Battle/Bullet.h"
#include "Battle/Laser.h"
#include "Battle/RangeArrow.h"
#include "Battle/Trap/PoisonPlane.h"
#include "Scenes/BattleArena.h"
#include "Scenes/BattleEffects.h"
#include "Scenes/MonsterShotPrefab.h"
#include "UnitArena.h"
#include "engine/core/Random.h"
#include "support/CaseNames.h"

namespace {

using engine::Vector3;
using unit_arena::Arena;

// MakeMonster gives this attack to each monster, so the expected losses are multiples of it: 2 *
// kAtk means two hits. The hero's 1000 health outlasts the widest pattern below, 15 beams of 10.
constexpr float kAtk = 10;
constexpr float kHeroHp = 1000;
// Three units along z from a hero at the origin, which is inside the default vision of 6.
const Vector3 kMonsterAt(0, 0, 3);

// Each test gets its own world, arena and hero, places its monsters, triggers an attack by hand
// and then steps the clock. Time stands still between steps, so a value read straight after an
// attack shows what the call itself did.
class MonsterAttackTest : public ::testing::Test {
protected:
    explicit MonsterAttackTest(BattleMode mode = BattleMode::Stage) : arena(world, mode) {
        // A fixed seed repeats the same random strike points in each run, though the checks on
        // those points use distances and counts rather than exact places.
        engine::Random::InitState(5);
        // Puts one recycled ring and one recycled arrow in the pool before any monster warns. They
        // are inactive, so Live and LiveRings do not count them.
        for (const engine::Prefab* marker : {&BattleEffects::Range(), &BattleEffects::RangeArrow()})
            arena.pool->RecycleObj(engine::Instantiate(*marker, arena.pool->gameObject()));
        // The falling boss attack lays a marker whose template the ground holds, so it is set
        // before any monster is made.
        arena.ground->warningBossPlane = MonsterShotPrefab::BossWarning();
        hero = arena.MakeHero(Vector3::zero(), kHeroHp);
        hero->gameObject()->set_tag("Player");
        // With a height of 1.6 centred at 0.8 the hero's body spans y 0 to 1.6, standing on the
        // ground with the shots passing through it.
        hero->cc->center = Vector3(0, 0.8f, 0);
        hero->cc->height = 1.6f;
    }

    // A monster of `skill` facing the hero, with the game's templates for that skill; it attacks
    // once, when told to.
    EnemyController* MakeMonster(int skill, Vector3 pos = kMonsterAt, int vision = 6, bool warns = false) {
        // The last argument is the health, which the empower and aura tests read back as the
        // armour they expect.
        auto* monster = arena.Make<EnemyController>("Monster", pos, 100);
        monster->gameObject()->set_tag("Enemy");
        monster->skill = skill;
        monster->visionRange = vision;
        monster->isWarning = warns;
        monster->atk = monster->baseAtk = kAtk;
        // The longest case steps less than ten seconds, so an interval of 1000 leaves no room for
        // a second attack that would double a loss.
        monster->atkInterval = 1000;
        MonsterShotPrefab::Arm(*monster, skill);
        Vector3 toHero = hero->transform()->position() - pos;
        // Dropping the height keeps the monster upright: it turns about the vertical axis only.
        toHero.y = 0;
        // A monster standing on the hero has no direction to look in, so it keeps the rotation it
        // was made with.
        if (toHero.sqrMagnitude() > 0) monster->transform()->set_rotation(engine::Quaternion::LookRotation(toHero));
        // Skills that look for other monsters depend on this list. It keeps the order of creation,
        // which the summoner test uses to find the newcomer by index.
        arena.ground->enemyList.Add(monster);
        return monster;
    }
    // The target is looked up first, then the attack runs against it. A monster with isWarning set
    // only opens its warning here and strikes during a later step; one without it strikes or fires
    // before this returns.
    void Attack(EnemyController* monster) {
        monster->CheckTarget();
        monster->DoAttack();
    }
    // No target is looked up first; the falling attack still has to put its marker under the hero.
    void BossAttack(EnemyController* monster) { monster->DoBossAttack(); }

    // Active objects under the pool that carry T.
    template <class T>
    std::vector<T*> Live() const {
        // Looks at direct children of the pool only, so an impact parented to a unit is not found.
        // The result follows child order, which lets tests match shots with the points or
        // directions they were fired for.
        std::vector<T*> found;
        engine::Transform* pool = arena.pool->transform();
        for (int i = 0; i < pool->childCount(); ++i) {
            engine::GameObject* child = pool->GetChild(i)->gameObject();
            if (!child->activeSelf()) continue;
            if (T* part = child->GetComponent<T>()) found.push_back(part);
        }
        return found;
    }
    int LiveRings() const {
        int count = 0;
        engine::Transform* pool = arena.pool->transform();
        for (int i = 0; i < pool->childCount(); ++i) {
            engine::GameObject* child = pool->GetChild(i)->gameObject();
            // The whole key is compared, so a RangeArrow marker does not count as a ring.
            if (child->activeSelf() && ObjectPoolManager::PoolKey(child->name()) == "Range") ++count;
        }
        return count;
    }
    float HeroLoss() const { return kHeroHp - hero->hp; }

    // Declared before the arena because the arena is constructed from it; members are built in
    // this order and destroyed in reverse.
    test::World world;
    Arena arena;
    CharacterControl* hero = nullptr;
};

// Both monsters have skill 8, which fires a bullet, so the difference comes from the vision alone:
// 2 gives the direct hit and 3 gives the shot. The total ends at 20, ten from each monster.
TEST_F(MonsterAttackTest, AMonsterOfVisionTwoHitsHandToHandWhateverItsSkillAndOfThreeUsesIt) {
    EnemyController* close = MakeMonster(8, Vector3(0, 0, 1.5f), 2);
    // Counted before the attack, since the impact becomes a child of the hero and the hero may
    // already have children.
    const int heroParts = hero->transform()->childCount();
    Attack(close);
    EXPECT_FLOAT_EQ(HeroLoss(), kAtk) << "at once, without a shot";
    EXPECT_EQ(close->state, ActionState::Attacking);
    EXPECT_TRUE(Live<Bullet>().empty());
    EXPECT_EQ(hero->transform()->childCount(), heroParts + 1) << "the impact sits on the hero";

    EnemyController* far = MakeMonster(8, kMonsterAt, 3);
    Attack(far);
    EXPECT_FLOAT_EQ(HeroLoss(), kAtk) << "the shot is still on its way";
    EXPECT_EQ(Live<Bullet>().size(), 1u);
    world.Step(1);
    EXPECT_FLOAT_EQ(HeroLoss(), 2 * kAtk);
}

// The checks at 0.9 s and 1.1 s lie on either side of the one-second warning. The last second
// gives the beam time to do its damage, and a repeated hit would show as 20 instead of 10.
TEST_F(MonsterAttackTest, AWarnedAttackStrikesOnceAfterTheMonsterHasStoodASecondInItsWarning) {
    EnemyController* monster = MakeMonster(3, kMonsterAt, 6, true);
    Attack(monster);
    EXPECT_EQ(monster->state, ActionState::Warning);
    ASSERT_EQ(monster->warnPlanes.size(), 1u);
    world.Step(0.9f);
    EXPECT_EQ(monster->state, ActionState::Warning);
    EXPECT_FLOAT_EQ(HeroLoss(), 0);
    world.Step(0.2f);
    EXPECT_EQ(monster->state, ActionState::Attacking);
    EXPECT_TRUE(monster->warnPlanes.empty()) << "the markers fade by themselves";
    world.Step(1);
    EXPECT_FLOAT_EQ(HeroLoss(), kAtk) << "one beam, one hit";
}

// One row of the warning table: a skill either hangs a single arrow on the monster or lays rings
// on the ground, or, as skill 8 does, enters the warning without any marker.
struct WarnCase {
    int skill;
    BattleMode mode;
    float arrow;  // the arrow's reach, 0 for none
    // Can differ from the points: skill 13 shows five rings but records one point.
    int rings;
    int points;  // recorded for the hit
    float within;  // of the hero, each point

    // Skill 17 is listed in both modes, so the mode becomes part of the text: Skill17 and
    // Skill17Boss. Without it the two cases would print alike.
    friend void PrintTo(const WarnCase& c, std::ostream* os) { *os << "Skill" << c.skill << (c.mode == BattleMode::Boss ? "Boss" : ""); }
};

class MonsterWarningTest : public MonsterAttackTest, public ::testing::WithParamInterface<WarnCase> {
protected:
    // GetParam is static and gtest sets the parameter before it constructs the fixture, so the
    // mode can already be read here and reach the arena's constructor.
    MonsterWarningTest() : MonsterAttackTest(GetParam().mode) {}
};

// Calls DoWarn directly instead of going through DoAttack, and never steps the world, so the
// markers and points are examined exactly as laid.
TEST_P(MonsterWarningTest, TheWarningLaysTheMarkersOfItsSkill) {
    const WarnCase& c = GetParam();
    EnemyController* monster = MakeMonster(c.skill, kMonsterAt, 6, true);
    monster->CheckTarget();
    monster->DoWarn(false);
    EXPECT_EQ(monster->state, ActionState::Warning);
    EXPECT_EQ(static_cast<int>(monster->hitPosList.size()), c.points);
    EXPECT_EQ(LiveRings(), c.rings);
    for (const Vector3& point : monster->hitPosList) {
        EXPECT_NEAR(point.y, 0.1f, 1e-5f);
        // The hero is at the origin, so the flat length of a point is its distance from the hero.
        // In the boss block the farthest points are the corners, at about 1.414, inside the 1.5 of
        // that row.
        EXPECT_LE(Vector3::Distance(Vector3(point.x, 0, point.z), Vector3::zero()), c.within + 1e-4f);
    }
    // Without an arrow, warnPlanes holds just the rings, and zero is a valid count. The checks
    // after this block apply to arrows alone.
    if (c.arrow == 0) {
        EXPECT_EQ(static_cast<int>(monster->warnPlanes.size()), c.rings);
        return;
    }
    ASSERT_EQ(monster->warnPlanes.size(), 1u);
    engine::GameObject* marker = monster->warnPlanes[0].get();
    EXPECT_EQ(marker->transform()->parent(), monster->transform()) << "it turns with the monster";
    EXPECT_FLOAT_EQ(marker->GetComponent<RangeArrow>()->range, c.arrow);
    // The offset is in the monster's own space: 0.1 above the ground and half a unit ahead,
    // wherever the monster is facing.
    EXPECT_NEAR((marker->transform()->localPosition() - Vector3(0, 0.1f, 0.5f)).magnitude(), 0, 1e-5f);
}

// The columns are skill, mode, arrow reach, rings, points and greatest distance from the hero.
// Skill 17 drops from 15 scattered points within 4 to a block of 9 within 1.5 when the mode is
// Boss.
INSTANTIATE_TEST_SUITE_P(Skills, MonsterWarningTest,
                         ::testing::Values(WarnCase{3, BattleMode::Stage, 4, 0, 0, 0},
                                           WarnCase{7, BattleMode::Stage, 4, 0, 0, 0},
                                           WarnCase{4, BattleMode::Stage, 5, 0, 0, 0},
                                           WarnCase{12, BattleMode::Stage, 5, 0, 0, 0},
                                           WarnCase{5, BattleMode::Stage, 0, 3, 3, 3},
                                           WarnCase{13, BattleMode::Stage, 0, 5, 1, 3},
                                           WarnCase{15, BattleMode::Stage, 0, 8, 8, 4},
                                           WarnCase{17, BattleMode::Stage, 0, 15, 15, 4},
                                           WarnCase{17, BattleMode::Boss, 0, 9, 9, 1.5f},
                                           WarnCase{18, BattleMode::Stage, 0, 10, 10, 5},
                                           WarnCase{8, BattleMode::Stage, 0, 0, 0, 0}),
                         test::PrintedName());

// The arrow is a child of the enlarged monster, so its local scale must be the inverse of
// kBigScale for the product to come out as 1. The beam hangs under the pool instead and is
// measured by its world scale.
TEST_F(MonsterAttackTest, ABigMonstersArrowAndBeamKeepTheirWorldSize) {
    EnemyController* monster = MakeMonster(3, kMonsterAt, 6, true);
    monster->transform()->set_localScale(Vector3::one() * EnemyController::kBigScale);
    Attack(monster);
    ASSERT_EQ(monster->warnPlanes.size(), 1u);
    EXPECT_NEAR(monster->warnPlanes[0]->transform()->localScale().z, 1 / EnemyController::kBigScale, 1e-5f);
    // Just past the one-second warning, while the beam that followed it is still active.
    world.Step(1.05f);
    const std::vector<Laser*> beams = Live<Laser>();
    ASSERT_EQ(beams.size(), 1u);
    EXPECT_NEAR((beams[0]->transform()->lossyScale() - Vector3::one()).magnitude(), 0, 1e-4f);
    EXPECT_EQ(beams[0]->transform()->parent(), arena.pool->transform()) << "left where it was fired";
}

TEST_F(MonsterAttackTest, TheBossChallengesBlockOfNineRingsSitsOnTheTargetInItsOrder) {
    // Changed after the arena was built, so the warning has to go by the mode as it stands when
    // DoWarn runs.
    arena.game->mode = BattleMode::Boss;
    hero->transform()->set_position(Vector3(2, 0, -1));
    EnemyController* monster = MakeMonster(17, kMonsterAt, 6, true);
    monster->CheckTarget();
    monster->DoWarn(false);
    // The centre comes first, then the four sides, then the four corners. The offsets follow the
    // world's axes although the monster looks at the hero at an angle; the second point, for
    // example, is (2, 0.1, 0).
    const std::vector<Vector3> offsets{{0, 0, 0}, {0, 0, 1},  {1, 0, 0},  {0, 0, -1}, {-1, 0, 0},
                                       {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}, {-1, 0, -1}};
    ASSERT_EQ(monster->hitPosList.size(), offsets.size());
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        EXPECT_NEAR((monster->hitPosList[i] - (Vector3(2, 0.1f, -1) + offsets[i])).magnitude(), 0, 1e-5f) << i;
    }
}

// The centre is picked at random near the hero, so the test reads it from the recorded point and
// measures the rings against it. Index 0 is skipped in the loop because that ring marks the centre
// itself.
TEST_F(MonsterAttackTest, TheCrossWarningStrikesItsCentreAndShowsFourRingsAroundIt) {
    EnemyController* monster = MakeMonster(13, kMonsterAt, 6, true);
    monster->CheckTarget();
    monster->DoWarn(false);
    ASSERT_EQ(monster->hitPosList.size(), 1u);
    ASSERT_EQ(monster->warnPlanes.size(), 5u);
    const Vector3 centre = monster->hitPosList[0];
    for (std::size_t i = 1; i < monster->warnPlanes.size(); ++i) {
        EXPECT_NEAR(Vector3::Distance(monster->warnPlanes[i]->transform()->position(), centre), 1, 1e-4f) << i;
    }
}

// One row of the shot table. The counts are taken shortly after the hit, while the shots are still
// active, and the loss only after they have run their course.
struct ShotCase {
    int skill;
    bool warns;
    int bullets;  // in flight just after the hit
    int beams;
    int planes;
    float heroLoss;  // once everything has landed; negative: where random points fall

    friend void PrintTo(const ShotCase& c, std::ostream* os) { *os << "Skill" << c.skill; }
};

class MonsterShotTest : public MonsterAttackTest, public ::testing::WithParamInterface<ShotCase> {};

// The hero stands 3 in front of the monster, on one of its axes.
TEST_P(MonsterShotTest, EachSkillFiresItsPatternAndTheHeroTakesWhatReachesIt) {
    const ShotCase& c = GetParam();
    EnemyController* monster = MakeMonster(c.skill, kMonsterAt, 6, c.warns);
    Attack(monster);
    // Adding the warning time for warned skills puts the counts 0.4 s after the hit in both kinds
    // of case.
    const float warning = c.warns ? EnemyController::kWarnSeconds : 0.f;
    world.Step(warning + 0.4f);  // the last of a barrage lands 0.34 s after the hit
    EXPECT_EQ(monster->state, ActionState::Attacking);
    EXPECT_EQ(static_cast<int>(Live<Bullet>().size()), c.bullets);
    const std::vector<Laser*> beams = Live<Laser>();
    EXPECT_EQ(static_cast<int>(beams.size()), c.beams);
    for (const Laser* beam : beams) EXPECT_FLOAT_EQ(beam->dmg, kAtk);
    const std::vector<PoisonPlane*> planes = Live<PoisonPlane>();
    EXPECT_EQ(static_cast<int>(planes.size()), c.planes);
    for (const PoisonPlane* plane : planes) {
        EXPECT_FLOAT_EQ(plane->poisonAtk, kAtk);
        EXPECT_NEAR(plane->transform()->position().y, 0.01f, 1e-5f);
    }
    // Four more seconds let bullets that miss the hero leave the arena, so the check for leftovers
    // covers them as well.
    world.Step(4);
    if (c.heroLoss >= 0) {
        EXPECT_FLOAT_EQ(HeroLoss(), c.heroLoss);
    }
    EXPECT_TRUE(Live<Bullet>().empty()) << "every bullet ended";
}

// Skills 14, 16 and 17 fire 4, 3 and 8 bullets, yet the hero loses 10: one bullet of each pattern
// reaches it. Skill 13 fires one beam for its five rings, while 15 and 18 fire one for each ring.
INSTANTIATE_TEST_SUITE_P(Skills, MonsterShotTest,
                         ::testing::Values(ShotCase{0, false, 0, 0, 0, 0}, ShotCase{2, false, 0, 0, 0, 0},
                                           ShotCase{3, true, 0, 1, 0, kAtk}, ShotCase{4, true, 0, 1, 0, kAtk},
                                           ShotCase{7, true, 0, 1, 0, kAtk}, ShotCase{5, true, 0, 0, 3, -1},
                                           ShotCase{8, false, 1, 0, 0, kAtk}, ShotCase{10, false, 0, 0, 0, 0},
                                           ShotCase{12, true, 1, 0, 0, kAtk}, ShotCase{13, true, 0, 1, 0, -1},
                                           ShotCase{14, false, 4, 0, 0, kAtk}, ShotCase{15, true, 0, 8, 0, -1},
                                           ShotCase{16, false, 3, 0, 0, kAtk}, ShotCase{17, true, 8, 0, 0, kAtk},
                                           ShotCase{18, true, 0, 10, 0, -1}, ShotCase{19, false, 0, 0, 0, 0}),
                         test::PrintedName());

// A bullet's pace is carried by the length of its direction, so that length is compared: 1 for the
// ordinary monster and 1.5 for the big one. Both are turned to face along z, and sorting makes the
// order of firing irrelevant.
TEST_F(MonsterAttackTest, ABigMonstersFacingShotFliesHalfAsFastAgain) {
    EnemyController* ordinary = MakeMonster(12, Vector3(4, 0, 3));
    EnemyController* big = MakeMonster(12, Vector3(-4, 0, 3));
    big->transform()->set_localScale(Vector3::one() * EnemyController::kBigScale);
    for (EnemyController* monster : {ordinary, big}) {
        monster->transform()->set_rotation(engine::Quaternion::identity());
        monster->DoHit();
    }
    std::vector<float> speeds;
    for (const Bullet* bullet : Live<Bullet>()) speeds.push_back(bullet->dir.magnitude());
    std::sort(speeds.begin(), speeds.end());
    ASSERT_EQ(speeds.size(), 2u);
    EXPECT_NEAR(speeds[0], 1, 1e-5f);
    EXPECT_NEAR(speeds[1], 1.5f, 1e-5f);
}

// With monsterType 3, skill 17 fires three bullets instead of eight. The monster looks towards
// negative z at the hero, but the first bullet goes towards positive z and the others 45 degrees
// to either side, 0.7071 being the sine and cosine of 45 degrees.
TEST_F(MonsterAttackTest, TheVolleyOfTheBiggestIsTheForwardFan) {
    EnemyController* monster = MakeMonster(17);
    monster->monsterType = 3;
    monster->DoHit();
    std::vector<Vector3> dirs;
    for (const Bullet* bullet : Live<Bullet>()) dirs.push_back(bullet->dir);
    ASSERT_EQ(dirs.size(), 3u);
    EXPECT_NEAR((dirs[0] - Vector3(0, 0, 1)).magnitude(), 0, 1e-4f) << "world directions, whatever its facing";
    EXPECT_NEAR((dirs[1] - Vector3(-0.7071f, 0, 0.7071f)).magnitude(), 0, 1e-4f);
    EXPECT_NEAR((dirs[2] - Vector3(0.7071f, 0, 0.7071f)).magnitude(), 0, 1e-4f);
}

// The caster's own bonus of 0.1 rules it out, which leaves one candidate. That one gets attack 10
// * 1.25 = 12.5, the caster's health as armour and an interval of 1 / 1.3, about 0.77. The second
// cast finds both already raised and changes nothing.
TEST_F(MonsterAttackTest, TheEmpowerNeverPicksAMonsterThatAlreadyHasAnAttackBonus) {
    EnemyController* caster = MakeMonster(6, Vector3(5, 0, 5));
    caster->atkBonus = 0.1f;  // raised by the wave bonus
    EnemyController* other = MakeMonster(6, Vector3(-5, 0, 5));
    other->baseActionInterval = 1;
    other->baseMoveTime = 0.15f;
    caster->DoHit();
    EXPECT_FLOAT_EQ(other->atkBonus, 0.25f);
    EXPECT_FLOAT_EQ(other->moveBonus, 0.3f);
    EXPECT_FLOAT_EQ(other->atk, kAtk * 1.25f);
    EXPECT_FLOAT_EQ(other->armor, caster->hp);
    EXPECT_FLOAT_EQ(other->actionInterval, 1 / 1.3f);
    EXPECT_FLOAT_EQ(caster->atkBonus, 0.1f);
    caster->DoHit();
    EXPECT_FLOAT_EQ(other->atkBonus, 0.25f) << "nobody is left to empower";
}

// The distances from the caster are 1.9, exactly 2 and 1, so the limit itself is excluded and the
// dead monster is passed over although it is close. The caster gets no armour from its own aura.
TEST_F(MonsterAttackTest, TheArmourAuraReachesOnlyOtherLiveMonstersNearerThanTwo) {
    EnemyController* caster = MakeMonster(9, Vector3(5, 0, 5));
    EnemyController* near = MakeMonster(0, Vector3(6.9f, 0, 5));
    EnemyController* far = MakeMonster(0, Vector3(7, 0, 5));
    EnemyController* dead = MakeMonster(0, Vector3(5, 0, 6));
    dead->hp = 0;
    caster->DoHit();
    EXPECT_FLOAT_EQ(near->armor, 0.5f * caster->hp);
    EXPECT_FLOAT_EQ(far->armor, 0);
    EXPECT_FLOAT_EQ(dead->armor, 0);
    EXPECT_FLOAT_EQ(caster->armor, 0);
}

// Two skeletons already stand, so the first attack can add just one before the cap of three. The
// last attack has room for three more but goes from 3 to 4, which shows that an attack brings one
// skeleton at a time.
TEST_F(MonsterAttackTest, ASummonerBringsSkeletonsUpToThreeForEachSummoner) {
    EnemyController* summoner = MakeMonster(11, Vector3(5, 0, 5));
    auto skeletons = [&] {
        int count = 0;
        for (const EnemyController* monster : arena.ground->enemyList) count += monster->monsterId == 39 ? 1 : 0;
        return count;
    };
    for (int i = 0; i < 2; ++i) MakeMonster(0, Vector3(-5, 0, static_cast<float>(i)))->monsterId = 39;
    BossAttack(summoner);
    ASSERT_EQ(skeletons(), 3);
    // Index 3 follows the summoner and the two skeletons placed by hand.
    const EnemyController* summoned = arena.ground->enemyList.begin()[3];
    EXPECT_FLOAT_EQ(summoned->hpMax, summoner->hpMax);
    EXPECT_FLOAT_EQ(summoned->baseAtk, summoner->baseAtk);
    EXPECT_NEAR(Vector3::Distance(summoned->transform()->position(), summoner->transform()->position()), 1, 1e-4f);
    BossAttack(summoner);
    EXPECT_EQ(skeletons(), 3) << "three for one summoner";
    // This second summoner never attacks; being in the enemy list is enough to raise the cap.
    MakeMonster(11, Vector3(5, 0, -5));
    BossAttack(summoner);
    EXPECT_EQ(skeletons(), 4) << "a second summoner raises the cap to six";
}

// The boss attack of skill 17 fires beams where its ordinary hit fires eight bullets. The hit
// comes about 1 s in and the check at 1.05 s, so a restarted timer reads about 0.05. The points
// stay recorded after the hit, and the beams match them in order.
TEST_F(MonsterAttackTest, TheBeamBossBurnsEveryWarnedPointASecondAfterItsWarning) {
    EnemyController* boss = MakeMonster(17, kMonsterAt, 6, true);
    BossAttack(boss);
    EXPECT_TRUE(boss->isBossReady);
    ASSERT_EQ(boss->hitPosList.size(), 15u);
    world.Step(1.05f);
    EXPECT_FALSE(boss->isBossReady);
    EXPECT_LT(boss->bossDuration, 0.1f) << "its timer started over at the hit";
    const std::vector<Laser*> beams = Live<Laser>();
    ASSERT_EQ(beams.size(), 15u);
    for (std::size_t i = 0; i < beams.size(); ++i) {
        EXPECT_NEAR(Vector3::Distance(beams[i]->transform()->position(), boss->hitPosList[i]), 0, 1e-4f) << i;
    }
    EXPECT_TRUE(Live<Bullet>().empty()) << "the boss hit is not the volley";
}

TEST_F(MonsterAttackTest, TheFallingBossAttackLandsWhereItsBigMarkerLay) {
    hero->transform()->set_position(Vector3(-2, 0, 1));
    EnemyController* boss = MakeMonster(18, kMonsterAt, 6, true);
    BossAttack(boss);
    ASSERT_TRUE(boss->bossWarnPlane);
    // Kept as a plain pointer because the hit clears bossWarnPlane, while the marker itself lives
    // on, inactive, in the pool.
    engine::GameObject* marker = boss->bossWarnPlane.get();
    EXPECT_NEAR(Vector3::Distance(marker->transform()->position(), Vector3(-2, 0, 1)), 0, 1e-4f);
    EXPECT_TRUE(boss->hitPosList.empty());
    world.Step(1.05f);
    EXPECT_FALSE(marker->activeSelf()) << "back in the pool";
    EXPECT_FALSE(boss->bossWarnPlane);
    const std::vector<Laser*> falls = Live<Laser>();
    ASSERT_EQ(falls.size(), 1u);
    EXPECT_NEAR(Vector3::Distance(falls[0]->transform()->position(), Vector3(-2, 0, 1)), 0, 1e-4f);
    // The beam needs a moment after it appears to touch the hero, who has not moved from under the
    // marker.
    world.Step(0.2f);
    EXPECT_FLOAT_EQ(HeroLoss(), kAtk) << "the hero stood under it";
}

}  // namespace

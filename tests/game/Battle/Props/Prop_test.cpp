// The battle pickups: how each kind drops and rests, when it comes to the hero, what it grants on
// arrival, the win's pull-in that leaves chests and unhurt-hero hearts alone, and the stillness of
// every pickup while the battle waits or is lost.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "Battle/HealthUIManager.h"
#include "Battle/Props/ChestProp.h"
#include "Battle/Props/CopperProp.h"
#include "Battle/Props/HealthProp.h"
#include "Battle/Props/ScrollProp.h"
#include "Battle/Props/StarerProp.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObjects.h"
#include "game/Battle/BattleSceneWorld.h"
#include "game/Battle/HeroArena.h"

namespace {

using engine::Vector3;
using unit_arena::HeroArena;

// The map is a function static, so each Kind gets its own, and a prefab built for a name lives
// until the program ends. Adding to a std::map does not move the entries already there, so the
// returned reference, whose address the fixture takes, stays valid after later calls.
template <class Kind>
const engine::Prefab& PickupOf(const std::string& name) {
    static std::map<std::string, engine::Prefab> made;
    auto found = made.find(name);
    if (found == made.end())
        found = made.emplace(name, engine::Prefab(name, [](engine::GameObject& root) { root.AddComponent<Kind>(); })).first;
    return found->second;
}

// Height is left out, so a pickup that rises or sinks on its way does not change the measured
// distance.
float Across(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

class PropTest : public ::testing::Test {
protected:
    PropTest() : heroes(world) {
        // Landing spots are random, so a fixed seed gives each run the same drops and the same
        // result.
        engine::Random::InitState(7);
        // One pickup of each kind goes straight into the pool, because Drop asks the pool for
        // chests and stars by key alone, with no prefab at hand.
        for (const engine::Prefab* kind : {&PickupOf<CopperProp>("Copper"), &PickupOf<HealthProp>("Heart"),
                                           &PickupOf<ChestProp>("Chest"), &PickupOf<StarerProp>("Starer")})
            pool().RecycleObj(engine::Instantiate(*kind, pool().gameObject()));
        hero = heroes.MakeHero();
        world.Step(1.6f);
    }

    ObjectPoolManager& pool() { return *heroes.arena.pool; }
    GameManager& game() { return *heroes.arena.game; }

    // A pickup of the key made where a monster fell, as the arena makes its drops.
    Prop* Drop(const std::string& key, Vector3 at) {
        if (key == "Copper") {
            heroes.arena.ground->CreateCopper(at);
        } else if (key == "Heart") {
            heroes.arena.ground->CreateHeart(at);
        } else {
            // This path takes the object from the pool directly, so it calls Init itself; the
            // copper and heart paths leave the setup to the ground manager.
            pool().GetObj(key, at)->GetComponent<Prop>()->Init();
        }
        Prop* made = nullptr;
        for (Prop* prop : engine::FindObjectsOfType<Prop>())
            if (ObjectPoolManager::PoolKey(prop->gameObject()->name()) == key && prop->transform()->position() == at) made = prop;
        return made;
    }

    // Lands the pickup, then puts the hero `distance` from it along x.
    void LandWithHeroAt(Prop* prop, float distance) {
        // The extra 0.1 s carries the clock past the end of the rest, so that frame rounding
        // cannot leave the pickup just short of landing.
        world.Step(Prop::kDropTime + Prop::kRestTime + 0.1f);
        // A failed ASSERT leaves this helper but not the test that called it, so the caller
        // carries on with the hero not moved.
        ASSERT_TRUE(prop->isLand);
        hero->transform()->set_position(prop->transform()->position() + Vector3(distance, 0, 0));
    }

    // The world has to be declared before heroes, which is constructed from it; members are also
    // destroyed in reverse order, so heroes goes while the world still exists.
    test::World world;
    HeroArena heroes;
    PlayerController* hero = nullptr;
};

struct DropCase {
    const char* key;
    float shownSize;
    float nearest, farthest;  // how far the landing spot may lie from where it fell
};

TEST_F(PropTest, EachKindDropsInAStraightLineToItsOwnSpotThenRestsBeforeItLands) {
    // The upper bounds add the diagonal of a scatter square to a one-unit step: 1 + 1.414 = 2.414
    // for copper and 1 + 3 * 1.414 = 5.243 for the star. Heart and chest do not scatter, so both
    // of their bounds are 1.
    const float r2 = std::sqrt(2.f);
    const std::vector<DropCase> cases{
        {"Copper", CopperProp::kShownSize, 0, 1 + r2},
        {"Heart", 1, 1, 1},
        {"Chest", 1, 1, 1},
        {"Starer", 1, 0, 1 + 3 * r2},
    };
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.key);
        float farthest = 0;
        // A single random landing spot proves little about the range, so twelve drops are checked
        // against the bounds and the longest reach is kept for the scatter check after the loop.
        for (int i = 0; i < 12; ++i) {
            const Vector3 fell(8, 0, 8);
            Prop* prop = Drop(c.key, fell);
            ASSERT_NE(prop, nullptr);
            EXPECT_FLOAT_EQ(prop->transform()->localScale().x, c.shownSize);
            const Vector3 spot = prop->targetPos;
            const float reach = Across(fell, spot);
            EXPECT_GE(reach, c.nearest - 1e-4f);
            EXPECT_LE(reach, c.farthest + 1e-4f);
            farthest = std::max(farthest, reach);
            // A quarter second in, the pickup has to be under way but not there yet, somewhere
            // between 20% and 80% of its reach.
            world.Step(0.25f);
            const Vector3 at = prop->transform()->position();
            EXPECT_GT(Across(at, fell), 0.2f * reach);
            EXPECT_LT(Across(at, fell), 0.8f * reach);
            // The distances to the two ends add up to the whole reach just when the point lies on
            // the segment between them; a curved path would give a larger sum.
            EXPECT_NEAR(Across(at, fell) + Across(at, spot), reach, 1e-3f) << "on the straight line";
            // At 0.75 s in total the pickup has arrived but is still resting; the next half
            // second, to 1.25 s, takes it past the rest and it counts as landed.
            world.Step(0.5f);
            EXPECT_LT(Across(prop->transform()->position(), spot), 1e-4f);
            EXPECT_FALSE(prop->isLand) << "still resting";
            world.Step(0.5f);
            EXPECT_TRUE(prop->isLand);
            // Giving the pickup back leaves the ground clear, so the next Drop at the same place
            // cannot find this one instead.
            pool().RecycleObj(prop->gameObject());
        }
        // This holds for copper and the star. A reach above 1.05 in at least one of the twelve
        // drops shows that the random part is really added to the step.
        if (c.farthest > 1) {
            EXPECT_GT(farthest, 1.05f) << "it scatters beyond the one-unit step";
        }
    }
}

struct ReachCase {
    int collectRange;
    float distance;
    bool flies;
};

TEST_F(PropTest, ALandedCoinFliesToTheHeroOnceItIsWithinTheCollectRangeAndOneAndCountsOnArrival) {
    // The distances straddle the reach of collectRange + 1: with range 3 it is 4, so 3.9 flies and
    // 4.1 stays; with range 0 it is 1, so 0.9 flies and 1.1 stays.
    const std::vector<ReachCase> cases{{3, 3.9f, true}, {3, 4.1f, false}, {0, 0.9f, true}, {0, 1.1f, false}};
    for (const ReachCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "range " << c.collectRange << " at " << c.distance);
        hero->collectRange = c.collectRange;
        // The cases share one game and its pence add up, so each compares with the count at its
        // own start.
        const int pence = game().penceNum;
        Prop* coin = Drop("Copper", Vector3(5, 0, 5));
        LandWithHeroAt(coin, c.distance);
        // One frame is enough for the coin to decide whether to fly; the half second after it is
        // long enough for the flight to end and the coin to be paid.
        world.StepFrames(1);
        EXPECT_EQ(coin->isCollect, c.flies);
        world.Step(0.5f);
        EXPECT_EQ(game().penceNum, pence + (c.flies ? 1 : 0));
        EXPECT_EQ(coin->gameObject()->activeSelf(), !c.flies) << "an arrived coin is back in the pool";
        // On the ground a coin is drawn at kShownSize, so a scale of 1 here shows that the flight
        // reset it.
        if (c.flies) {
            EXPECT_FLOAT_EQ(coin->transform()->localScale().x, 1) << "it flies at its own size";
        } else {
            // A coin that stayed must be removed by hand, or it could be collected during a later
            // case and spoil that count.
            pool().RecycleObj(coin->gameObject());
        }
    }
}

TEST_F(PropTest, AFlyingCoinFollowsTheWalkingHeroAndArrivesAtItsChest) {
    Prop* coin = Drop("Copper", Vector3(5, 0, 5));
    LandWithHeroAt(coin, 3);
    world.StepFrames(1);
    ASSERT_TRUE(coin->isCollect);
    // The hero moves after the flight has begun, so a coin that kept its first aim would miss and
    // fail the checks below.
    const Vector3 moved = hero->transform()->position() + Vector3(0, 0, 2);
    hero->transform()->set_position(moved);
    // The frame limit turns a coin that never arrives into a failed expectation rather than an
    // endless loop.
    for (int frame = 0; frame < 30 && coin->gameObject()->activeSelf(); ++frame) {
        const Vector3 last = coin->transform()->position();
        world.StepFrames(1);
        if (coin->gameObject()->activeSelf()) {
            // The coin aims kHeroLift above the hero's position, so distance is measured to that
            // point. It may not grow in any frame, apart from 1e-4 for rounding.
            EXPECT_LT(Vector3::Distance(coin->transform()->position(), moved + Vector3(0, Prop::kHeroLift, 0)),
                      Vector3::Distance(last, moved + Vector3(0, Prop::kHeroLift, 0)) + 1e-4f);
        }
    }
    EXPECT_FALSE(coin->gameObject()->activeSelf());
    EXPECT_EQ(game().penceNum, 1);
}

struct HeartCase {
    const char* name;
    int weapon16Level;  // 0: not carried
    float healShare;
};

TEST_F(PropTest, AHeartWaitsForAnUnhurtHeroThenHealsItsShareDoubledByWeapon16AtThreeStars) {
    // The share is of the hero's full health. Level 10 has the weapon at two stars and leaves the
    // heart at 5%; level 25 has it at three stars and doubles that to 10%.
    const std::vector<HeartCase> cases{
        {"no weapon 16", 0, 0.05f}, {"weapon 16 at 2 stars", 10, 0.05f}, {"weapon 16 at 3 stars", 25, 0.1f}};
    for (const HeartCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerController* healed = heroes.MakeHero(Vector3(6, 0, -6));
        if (c.weapon16Level > 0) heroes.Arm(healed, HealthProp::kDoublingWeapon, c.weapon16Level);
        world.Step(1.6f);
        Prop* heart = Drop("Heart", Vector3(6, 0, -4));
        // Two seconds is well past landing, and the heart fell two units from the hero with a
        // one-unit step, so it lies at most three away. It stays because the hero is unhurt, as
        // the hit below then shows.
        world.Step(2);
        EXPECT_TRUE(heart->isLand);
        EXPECT_FALSE(heart->isCollect) << "an unhurt hero leaves it on the ground";
        healed->Hurt(100, DmgSourceType::Enemy, ElementType::Non, 0, false);
        // Health is read after the hit, so the healed amount does not depend on how much of the
        // 100 damage got through.
        const float hurt = healed->hp;
        ASSERT_LT(hurt, healed->hpMax);
        world.StepFrames(1);
        EXPECT_TRUE(heart->isCollect);
        world.Step(0.5f);
        EXPECT_FALSE(heart->gameObject()->activeSelf());
        EXPECT_NEAR(healed->hp - hurt, healed->hpMax * c.healShare, 1e-3f);
        // The hurt hero is removed so that the next case starts with a fresh one at full health.
        engine::Destroy(healed->gameObject());
        world.StepFrames(1);
    }
}

TEST_F(PropTest, TheWinsPullInBringsEveryCoinAndHurtHeroHeartFromItsLandingSpotAndLeavesChests) {
    // With range 0 the hero reaches just one unit, so coins lying farther off can come in through
    // the pull-in alone.
    hero->collectRange = 0;
    std::vector<Prop*> coins;
    for (float x : {6.f, 8.f}) coins.push_back(Drop("Copper", Vector3(x, 0, 6)));
    Prop* heart = Drop("Heart", Vector3(-6, 0, 6));
    Prop* chest = Drop("Chest", Vector3(-8, 0, 6));
    world.Step(2);
    // This coin is dropped after the others have landed and gets just 0.1 s, so the pull-in meets
    // both landed coins and one still in the air.
    Prop* dropping = Drop("Copper", Vector3(0, 0, 8));
    coins.push_back(dropping);
    world.Step(0.1f);
    ASSERT_FALSE(dropping->isLand);
    // The landing spot is noted before the win, since the flight is expected to start from there
    // and not from where the coin had got to.
    const Vector3 spot = dropping->targetPos;
    const Vector3 aim = hero->transform()->position() + Vector3(0, Prop::kHeroLift, 0);

    game().state = BattleState::Won;
    game().CollectAllProps();
    world.StepFrames(1);
    const Vector3 first = dropping->transform()->position();
    // After one frame the coin must lie on the segment from its landing spot to the aim point;
    // starting from its mid-drop position would make the sum larger than the direct distance.
    EXPECT_NEAR(Vector3::Distance(spot, first) + Vector3::Distance(first, aim), Vector3::Distance(spot, aim), 1e-3f)
        << "the flight starts where the drop would have landed";
    world.Step(2);
    // Two landed coins and the one caught in its drop make three.
    EXPECT_EQ(game().penceNum, 3);
    for (Prop* coin : coins) EXPECT_FALSE(coin->gameObject()->activeSelf());
    EXPECT_TRUE(heart->gameObject()->activeSelf()) << "the hero is unhurt";
    EXPECT_FALSE(heart->isCollect);
    EXPECT_TRUE(chest->gameObject()->activeSelf());
    EXPECT_FALSE(chest->isCollect);
    EXPECT_TRUE(heroes.arena.numbers.gains.empty()) << "the chest granted nothing";
}

TEST_F(PropTest, KillingTheStagesBossPullsTheCoinsInWhenTheSlowMotionEnds) {
    hero->collectRange = 0;
    std::vector<Prop*> coins;
    for (float x : {6.f, 8.f}) coins.push_back(Drop("Copper", Vector3(x, 0, 6)));
    world.Step(2);
    game().state = BattleState::Fighting;
    EnemyController* boss = heroes.arena.MakeStillMonster(Vector3(-6, 0, -6), 10);
    boss->isBoss = true;
    boss->Hurt(boss->hp + 100, DmgSourceType::Player, ElementType::Non, 0, false);
    ASSERT_EQ(game().state, BattleState::Won);
    // The count is read after the kill, so anything the kill itself paid is left out and the two
    // coins account for the whole difference.
    const int before = game().penceNum;
    world.Step(1.9f);  // unscaled: the slow motion runs 2 s of real time
    for (Prop* coin : coins) EXPECT_TRUE(coin->gameObject()->activeSelf()) << "still where it landed";
    // This brings the real time since the kill to 4.4 s, leaving 2.4 s after the slow motion for
    // the pull-in and the flights.
    world.Step(2.5f);
    for (Prop* coin : coins) EXPECT_FALSE(coin->gameObject()->activeSelf());
    EXPECT_EQ(game().penceNum, before + 2);
}

TEST_F(PropTest, NothingMovesWhileTheBattleWaitsOrIsLostAndEverythingDoesOnceItIsWon) {
    struct StateCase {
        BattleState state;
        bool moves;
    };
    for (const StateCase& c : {StateCase{BattleState::Waiting, false}, StateCase{BattleState::Lost, false},
                               StateCase{BattleState::Won, true}}) {
        SCOPED_TRACE(static_cast<int>(c.state));
        // Each case goes back to fighting first, because the drop and the flight have to be under
        // way before the state under test can stop them.
        game().state = BattleState::Fighting;
        Prop* dropping = Drop("Copper", Vector3(6, 0, 6));
        Prop* flying = Drop("Copper", Vector3(-6, 0, 6));
        world.Step(0.1f);
        // The pickup is sent off in mid-drop without landing, which gives one pickup in each kind
        // of motion. The frame after it lets the flight begin.
        flying->DoPickUp();
        world.StepFrames(1);
        game().state = c.state;
        // Positions are taken after the state change, so movement from the setup frames is not
        // mistaken for movement in the tested state.
        const Vector3 droppingAt = dropping->transform()->position();
        const Vector3 flyingAt = flying->transform()->position();
        world.Step(0.2f);
        EXPECT_EQ(dropping->transform()->position() != droppingAt, c.moves);
        EXPECT_EQ(flying->transform()->position() != flyingAt, c.moves);
        for (Prop* prop : {dropping, flying}) pool().RecycleObj(prop->gameObject());
    }
}

TEST_F(PropTest, AChestBroughtInShowsAChestGainAndStarsAreAnnouncedTwentyAtATime) {
    auto* counter = engine::GameObject::Create("HealthUIManager")->AddComponent<HealthUIManager>();
    world.StepFrames(1);
    // Registering the recorder again once the counter exists makes sure the announced gains reach
    // it, whatever registered in between.
    UnitNumbers::Register(&heroes.arena.numbers);
    auto& gains = heroes.arena.numbers.gains;

    Prop* chest = Drop("Chest", Vector3(3, 0, 3));
    // PickUp is called directly, so the grant is tested without the flight that normally leads to
    // it.
    chest->PickUp();
    EXPECT_EQ(gains, (std::vector<unit_arena::Gain>{{ChestProp::kGainType, 1, hero}}));

    gains.clear();
    Prop* star = Drop("Starer", Vector3(3, 0, 3));
    // Starting at 1 makes kAnnounceAt - 1 pickups, one short of the announcement. The same star
    // can be used throughout because each call adds one to the counter.
    for (int i = 1; i < StarerProp::kAnnounceAt; ++i) star->PickUp();
    EXPECT_TRUE(gains.empty());
    EXPECT_EQ(counter->starerAddUp, StarerProp::kAnnounceAt - 1);
    star->PickUp();
    EXPECT_EQ(gains, (std::vector<unit_arena::Gain>{{StarerProp::kGainType, StarerProp::kAnnounceAt, hero}}));
    // The counter restarts from zero, so the next announcement again needs the full number of
    // stars.
    EXPECT_EQ(counter->starerAddUp, 0);
}

TEST_F(PropTest, AScrollSlidesOutPausesThenFliesToTheHeroShrinkingAndIsGoneEvenInALostBattle) {
    // Other pickups stand still in a lost battle; setting this state first shows that the scroll
    // runs through its whole course regardless.
    game().state = BattleState::Lost;
    engine::GameObject* object = engine::GameObject::Create("Scroll");
    object->transform()->set_position(Vector3(6, 0, 6));
    // The Ref tests false once its object is destroyed, which is how the end of the test sees that
    // the scroll is gone; a plain pointer would dangle there.
    engine::Ref<ScrollProp> scroll = object->AddComponent<ScrollProp>();
    world.StepFrames(1);
    EXPECT_EQ(heroes.arena.ground->scroll.get(), scroll.get());
    const float reach = Across(Vector3(6, 0, 6), scroll->targetPos);
    EXPECT_GE(reach, ScrollProp::kNearest - 1e-4f);
    EXPECT_LE(reach, ScrollProp::kFarthest + 1e-4f);
    world.Step(ScrollProp::kDropTime);
    ASSERT_TRUE(scroll->isLand);
    EXPECT_LT(Across(scroll->transform()->position(), scroll->targetPos), 1e-4f);
    EXPECT_FALSE(scroll->isCollect) << "it pauses first";
    world.Step(ScrollProp::kPause + 0.05f);
    ASSERT_TRUE(scroll->isCollect);
    // Three frames into the flight the scroll has begun to shrink, and its scale must lie between
    // 1 - kShrink and 1.
    world.StepFrames(3);
    ASSERT_TRUE(scroll);
    EXPECT_LT(scroll->transform()->localScale().x, 1);
    EXPECT_GE(scroll->transform()->localScale().x, 1 - ScrollProp::kShrink);
    world.Step(ScrollProp::kCollectTime);
    EXPECT_FALSE(scroll) << "it reached the hero and is gone";
    EXPECT_EQ(game().penceNum, 0);
    EXPECT_TRUE(heroes.arena.numbers.gains.empty()) << "it grants nothing";
}

TEST_F(PropTest, AWonBattleShowsTheCopperTotalRoundedToEvenOnceNoCoinIsLeft) {
    auto* counter = engine::GameObject::Create("HealthUIManager")->AddComponent<HealthUIManager>();
    world.StepFrames(1);
    UnitNumbers::Register(&heroes.arena.numbers);
    auto& gains = heroes.arena.numbers.gains;
    Prop* coin = Drop("Copper", Vector3(6, 0, 6));
    // A half exposes the rounding rule: 2.5 goes to the even 2, where rounding halves up would
    // show 3.
    counter->copperAddUp = 2.5f;
    game().state = BattleState::Won;
    world.StepFrames(3);
    EXPECT_TRUE(gains.empty()) << "a coin is still on the ground";
    // The coin is recycled, not picked up, so it adds nothing and the total stays 2.5; its absence
    // is what releases the announcement.
    pool().RecycleObj(coin->gameObject());
    world.StepFrames(3);
    EXPECT_EQ(gains, (std::vector<unit_arena::Gain>{{0, 2, hero}}));
    EXPECT_EQ(counter->copperAddUp, 0);
}

}  // namespace

namespace {

class PickupWalkTest : public gametest::BattleSceneWorld {
protected:
    PickupWalkTest() {
        // Monsters are switched off, so nothing can hurt the hero and give the heart a reason to
        // come.
        HandOff(0, 1, 0, [](GameManager& game) { game.isNoMonster = true; });
    }

    // Gives the first pickup of the kind, or null if there is none. A coin back in the pool is not
    // found, which the test uses as proof that it was collected.
    template <class Kind>
    static Kind* OnTheGround() {
        const std::vector<Kind*> found = engine::FindObjectsOfType<Kind>();
        return found.empty() ? nullptr : found.front();
    }
};

TEST_F(PickupWalkTest, WalkingTheHeroPastACoinCollectsItWhileAHeartWaitsForTheHeroToBeHurt) {
    // Coin and heart fall at the same place, so the walk takes the hero past both, and what
    // separates them is the heart's wait for a wound.
    GroundManager::Instance()->CreateCopper(engine::Vector3(0, 0, -3));
    GroundManager::Instance()->CreateHeart(engine::Vector3(0, 0, -3));
    world.Step(1.6f);
    ASSERT_NE(OnTheGround<CopperProp>(), nullptr);
    EXPECT_EQ(game().penceNum, 0) << "the coin lies beyond the hero's reach";

    WalkNorthUntilWithin(1);
    world.Step(0.5f);
    EXPECT_EQ(game().penceNum, 1);
    EXPECT_EQ(OnTheGround<CopperProp>(), nullptr) << "the coin went back to the pool";
    HealthProp* heart = OnTheGround<HealthProp>();
    ASSERT_NE(heart, nullptr) << "the unhurt hero walked past the heart";
    // The heart has landed, so an unfinished drop is not the reason it stayed.
    EXPECT_TRUE(heart->isLand);
    EXPECT_FALSE(heart->isCollect);
}

}  // namespace

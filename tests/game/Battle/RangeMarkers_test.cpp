// The ground warnings: the arrow grows to its reach and fades, starting over when the pool hands
// it out again; the ring fades in and out over 1.2 s; both return to the pool.
#include <gtest/gtest.h>

#include "Battle/RangeArrow.h"
#include "Battle/RangeRing.h"
#include "Scenes/BattleEffects.h"
#include "UnitArena.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using unit_arena::Arena;

class RangeMarkersTest : public ::testing::Test {
protected:
    engine::GameObject* Take(const engine::Prefab& marker) { return arena.pool->GetObj(marker); }

    test::World world;
    // The arena is built from the world, so it must be declared after it.
    Arena arena{world};
};

TEST_F(RangeMarkersTest, AnArrowGrowsToItsReachThenFadesAndAReusedOneStartsOver) {
    engine::GameObject* object = Take(BattleEffects::RangeArrow());
    auto* arrow = object->GetComponent<RangeArrow>();
    arrow->range = 5;
    const float shown = engine::Time::time();
    const float start = arrow->sizeY;
    // The range is in metres and the sprite's size in its own units, so 5 is converted first and
    // the tip's inset taken off.
    const float reach = 5 * RangeArrow::kUnitsPerMetre - RangeArrow::kTipInset;
    float last = start;
    int frames = 0;
    while (arrow->sprite->size.y < reach && frames < 60) {
        world.StepFrames(1);
        EXPECT_GE(arrow->sprite->size.y, last);
        last = arrow->sprite->size.y;
        ++frames;
    }
    // Growth goes in whole frames of 1/30 s, so the arrow may overshoot its reach by at most one
    // frame's worth.
    EXPECT_LT(last, reach + arrow->speed / 30.f + 0.001f);
    world.StepFrames(3);
    EXPECT_FLOAT_EQ(arrow->sprite->size.y, last) << "stops once it reaches";
    EXPECT_FLOAT_EQ(arrow->sprite->color.a, 1);
    // Subtracts the time already spent, so the clock ends 1.25 s after the arrow was shown however
    // many frames the growth took.
    world.Step(1.25f - engine::Time::time() + shown);
    EXPECT_FALSE(object->activeSelf());

    engine::GameObject* again = Take(BattleEffects::RangeArrow());
    // The pool must return the same object, or the arrow pointer below would be watching the wrong
    // one.
    ASSERT_EQ(again, object);
    EXPECT_FLOAT_EQ(arrow->sprite->size.y, start);
    EXPECT_FLOAT_EQ(arrow->sprite->color.a, 1);
    world.StepFrames(2);
    EXPECT_GT(arrow->sprite->size.y, start);
}

TEST_F(RangeMarkersTest, ARingIsWhollyVisibleFromATenthToOneSecondAndGoneAtOneAndAFifth) {
    engine::GameObject* object = Take(BattleEffects::Range());
    auto* ring = object->GetComponent<RangeRing>();
    EXPECT_FLOAT_EQ(ring->sprite->color.a, 0);
    // The checks fall at 0.25 s, 0.95 s and 1.25 s: after the fade-in, just before the fade-out
    // and after the end.
    world.Step(0.25f);
    EXPECT_FLOAT_EQ(ring->sprite->color.a, 1);
    world.Step(0.7f);
    EXPECT_FLOAT_EQ(ring->sprite->color.a, 1);
    world.Step(0.3f);
    EXPECT_FALSE(object->activeSelf());
}

TEST_F(RangeMarkersTest, AWarningHiddenEarlyDropsItsOldFade) {
    engine::GameObject* object = Take(BattleEffects::Range());
    world.Step(0.9f);
    arena.pool->RecycleObj(object);
    ASSERT_EQ(Take(BattleEffects::Range()), object);
    // This is 1.4 s after the first showing but 0.5 s into the second, so a leftover fade would
    // already have hidden the ring.
    world.Step(0.5f);
    EXPECT_TRUE(object->activeSelf()) << "the first showing's end would have recycled it at 1.2 s";
    EXPECT_FLOAT_EQ(object->GetComponent<RangeRing>()->sprite->color.a, 1);
}

}  // namespace

/*
 * Drives tweens one frame at a time in a test world and checks where their targets stand, which
 * callbacks have run and how many tweens are left. Thirty frames make one second of tween time, so
 * a tween of one second must end on frame 30 and still be running on frame 29. The usual course is
 * to spawn a transform, start a tween on it, step the world and read the transform or the handle.
 * All tweens share one engine, reached through the static DOTween calls, so its counts cover
 * whatever the test has started. Parameterized suites run one body over loop types, ways of
 * stopping, rotation modes and time scales.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/SceneObjects.h"
#include "engine/tween/TweenRunner.h"
#include "support/TweenTestSupport.h"

namespace {

using namespace engine;
using tween_test::EventLog;
using tween_test::Near;

// --- moving and timing ---------------------------------------------------------------------

class TweenMoveTest : public tween_test::TweenFixture {};

// The end is compared with exact equality on purpose: values such as 0.3 and 6.1 have no exact
// float form, so start plus difference could miss them by a rounding error. The last step has to
// write the given end value itself.
TEST_F(TweenMoveTest, ReachesItsEndExactlyAtItsDurationAndCompletesOnce) {
    Transform* t = Spawn(Vector3(1.f, 2.f, 3.f));
    int completed = 0;
    Tween move =
        DOMove(t, Vector3(0.3f, -0.7f, 6.1f), 1.f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });

    world.StepFrames(29);
    // The way is about 4.17 long, so one linear frame before the end the object is still about
    // 0.14 away, well outside the tolerance of 0.01.
    EXPECT_FALSE(Near(t->position(), Vector3(0.3f, -0.7f, 6.1f), 1e-2f));
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(move.IsActive());

    world.StepFrames(1);
    EXPECT_EQ(t->position().x, 0.3f);
    EXPECT_EQ(t->position().y, -0.7f);
    EXPECT_EQ(t->position().z, 6.1f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(move.IsActive());

    // A second more shows that the finished tween is gone: it neither completes again nor stays in
    // the engine's count.
    world.StepFrames(30);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(DOTween::TotalCount(), 0);
}

// Out-quad gives 1 - (1 - t)^2, so halfway through the time it has covered 1 - 0.25 = 0.75 of the
// way, or 7.5 of 10. The linear tween beside it stands at 5, which shows that the difference comes
// from the ease.
TEST_F(TweenMoveTest, DefaultEaseIsOutQuad) {
    Transform* eased = Spawn();
    Transform* linear = Spawn();
    DOMoveX(eased, 10.f, 1.f);
    DOMoveX(linear, 10.f, 1.f).SetEase(Ease::Linear);
    world.StepFrames(15);
    EXPECT_NEAR(eased->position().x, 7.5f, 1e-3f);
    EXPECT_NEAR(linear->position().x, 5.f, 1e-3f);
}

// The start is read when the delay ends, not when the tween is made. The delay takes 15 frames; 10
// pass before the object is moved to 2, and 5 more end the wait. Fifteen frames of movement then
// cover half of the 8 units left, giving 2 + 4 = 6. A start read at creation would give 5.
TEST_F(TweenMoveTest, DelayWaitsThenReadsTheStartWhereTheObjectIsThen) {
    Transform* t = Spawn();
    DOMoveX(t, 10.f, 1.f).SetDelay(0.5f).SetEase(Ease::Linear);
    world.StepFrames(10);
    EXPECT_EQ(t->position().x, 0.f);

    t->set_position(Vector3(2.f, 0.f, 0.f));  // moved by someone else during the delay
    world.StepFrames(5 + 15);
    EXPECT_NEAR(t->position().x, 6.f, 1e-3f);
    world.StepFrames(15);
    EXPECT_EQ(t->position().x, 10.f);
}

// Two tweens write the same position, so each must put back only its own axis and keep what the
// other wrote. The y tween ends on frame 15 and its -3 has to survive 15 more frames of the x
// tween; z belongs to neither and stays 1.
TEST_F(TweenMoveTest, AxisMovesLeaveTheOtherAxesToOthers) {
    Transform* t = Spawn(Vector3(1.f, 1.f, 1.f));
    DOMoveX(t, 5.f, 1.f);
    DOMoveY(t, -3.f, 0.5f);
    world.StepFrames(30);
    EXPECT_TRUE(Near(t->position(), Vector3(5.f, -3.f, 1.f)));
}

// Both children get the same numbers, once as local and once as world values. The parent is turned
// 90 degrees about y, which takes the local point (0, 0, 1) to the world offset (1, 0, 0), so the
// local child ends at x = 10 + 1 = 11 with a world turn of 90 + 90 = 180. The world child ends at
// the numbers as given, whatever its parent does.
TEST_F(TweenMoveTest, LocalMovesAndRotationsWorkInTheParentsSpace) {
    Transform* parent = Spawn(Vector3(10.f, 0.f, 0.f));
    parent->set_rotation(Quaternion::Euler(0.f, 90.f, 0.f));
    Transform* local = Spawn(Vector3::zero(), parent->gameObject());
    Transform* world_ = Spawn(Vector3::zero(), parent->gameObject());
    DOLocalMove(local, Vector3(0.f, 0.f, 1.f), 0.5f);
    DOLocalRotate(local, Vector3(0.f, 90.f, 0.f), 0.5f);
    DOMove(world_, Vector3(0.f, 0.f, 1.f), 0.5f);
    DORotate(world_, Vector3(0.f, 90.f, 0.f), 0.5f);
    world.StepFrames(15);
    EXPECT_TRUE(Near(local->localPosition(), Vector3(0.f, 0.f, 1.f)));
    EXPECT_TRUE(Near(local->position(), Vector3(11.f, 0.f, 0.f)));
    EXPECT_TRUE(Near(local->rotation(), Quaternion::Euler(0.f, 180.f, 0.f)));
    EXPECT_TRUE(Near(world_->position(), Vector3(0.f, 0.f, 1.f)));
    EXPECT_TRUE(Near(world_->rotation(), Quaternion::Euler(0.f, 90.f, 0.f)));
}

// With SetRelative the given value is added to the start: 3 + 2 = 5 for x, and 1 + 1 = 2 on each
// axis of the scale. Taken as absolute ends, they would be 2 and 1.
TEST_F(TweenMoveTest, RelativeEndIsAnOffsetFromTheStart) {
    Transform* t = Spawn(Vector3(3.f, 0.f, 0.f));
    DOMoveX(t, 2.f, 0.5f).SetRelative();
    DOScale(t, 1.f, 0.5f).SetRelative();
    world.StepFrames(15);
    EXPECT_NEAR(t->position().x, 5.f, 1e-5f);
    EXPECT_TRUE(Near(t->localScale(), Vector3(2.f, 2.f, 2.f)));
}

TEST_F(TweenMoveTest, ScaleByOneAxisOrAll) {
    Transform* t = Spawn();
    DOScaleY(t, 3.f, 0.5f);
    world.StepFrames(15);
    EXPECT_TRUE(Near(t->localScale(), Vector3(1.f, 3.f, 1.f)));
    // A single number sets all three axes, even from the uneven scale (1, 3, 1) that the first
    // tween left behind.
    DOScale(t, 0.5f, 0.5f);
    world.StepFrames(15);
    EXPECT_TRUE(Near(t->localScale(), Vector3(0.5f, 0.5f, 0.5f)));
}

// Pausing stops the tween's own clock. Ten frames are played before the pause, so 20 remain
// afterwards, however long the pause lasts: after 19 the tween is still active, and the next one
// ends it.
TEST_F(TweenMoveTest, PausedTweenHoldsItsPlaceUntilPlayed) {
    Transform* t = Spawn();
    Tween move = DOMoveX(t, 10.f, 1.f).SetEase(Ease::Linear);
    world.StepFrames(10);
    move.Pause();
    const float held = t->position().x;
    world.StepFrames(30);
    EXPECT_EQ(t->position().x, held);
    EXPECT_FALSE(move.IsPlaying());
    // A paused tween leaves the count of playing tweens but keeps its place in the total, since it
    // can still be resumed.
    EXPECT_EQ(DOTween::PlayingCount(), 0);
    EXPECT_EQ(DOTween::TotalCount(), 1);

    move.Play();
    world.StepFrames(19);
    EXPECT_TRUE(move.IsActive());
    world.StepFrames(1);
    EXPECT_EQ(t->position().x, 10.f);
    EXPECT_FALSE(move.IsActive());
}

TEST_F(TweenMoveTest, RestartGoesBackToTheStartAndPlaysTheWholeDurationAgain) {
    Transform* t = Spawn();
    int completed = 0;
    Tween move = DOMoveX(t, 10.f, 1.f).OnComplete([&] { ++completed; });
    world.StepFrames(20);
    move.Restart();
    // The jump back happens inside Restart, before another frame is stepped.
    EXPECT_EQ(t->position().x, 0.f);
    // The 20 frames played before the restart no longer count. Had they been kept, the tween would
    // complete after 10 frames instead of 30.
    world.StepFrames(29);
    EXPECT_EQ(completed, 0);
    world.StepFrames(1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(t->position().x, 10.f);
}

// Without an argument, elapsed time and duration span all loops; with false they cover a single
// one. After 45 frames of three one-second loops that is 1.5 of 3 seconds in all, and 0.5 of 1
// second in the second loop.
TEST_F(TweenMoveTest, ElapsedAndDurationCountLoops) {
    Transform* t = Spawn();
    Tween move = DOMoveX(t, 1.f, 1.f).SetLoops(3);
    world.StepFrames(45);
    EXPECT_NEAR(move.Elapsed(), 1.5f, 1e-4f);
    EXPECT_NEAR(move.Elapsed(false), 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(move.Duration(), 3.f);
    EXPECT_FLOAT_EQ(move.Duration(false), 1.f);
}

// --- loops ---------------------------------------------------------------------------------

struct LoopCase {
    const char* name;
    LoopType type;
    int loops;
    // Taken 0.2 seconds into the second loop, where the types differ: Restart is again at 2, Yoyo
    // is on its way back at 10 - 2 = 8, and Incremental has gone on to 10 + 2 = 12.
    float xAt1_2s;
    // Yoyo needs two cases, since an even number of loops ends at the start and an odd number at
    // the far end. Incremental adds 10 in each of its three loops and ends at 30.
    float xAtEnd;

    friend void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.name; }
};

class TweenLoopTest : public tween_test::TweenFixture, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTest, EachLoopTypeEndsWhereItShould) {
    const LoopCase& c = GetParam();
    Transform* t = Spawn();
    int steps = 0, completed = 0;
    DOMoveX(t, 10.f, 1.f)
        .SetEase(Ease::Linear)
        .SetLoops(c.loops, c.type)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completed; });
    world.StepFrames(36);
    EXPECT_NEAR(t->position().x, c.xAt1_2s, 1e-3f);
    // Plays exactly what is left of the loops: 30 * 3 - 36 = 54 frames for three loops and 24 for
    // two. A case with fewer than two loops would make this count negative.
    world.StepFrames(30 * c.loops - 36);
    EXPECT_NEAR(t->position().x, c.xAtEnd, 1e-4f);
    // The last loop fires its step callback as well, so there are as many steps as loops, while
    // the tween as a whole completes once.
    EXPECT_EQ(steps, c.loops);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(DOTween::TotalCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Types, TweenLoopTest,
                         ::testing::Values(LoopCase{"Restart", LoopType::Restart, 3, 2.f, 10.f},
                                           LoopCase{"YoyoEven", LoopType::Yoyo, 2, 8.f, 0.f},
                                           LoopCase{"YoyoOdd", LoopType::Yoyo, 3, 8.f, 10.f},
                                           LoopCase{"Incremental", LoopType::Incremental, 3, 12.f, 30.f}),
                         [](const ::testing::TestParamInfo<LoopCase>& info) { return std::string(info.param.name); });

// A loop count of -1 has no last loop, so there is no end to jump to. Complete leaves such a tween
// running, and Kill with true still removes it and fires the kill callback, but not the
// completion.
TEST_F(TweenLoopTest, InfiniteLoopsNeverCompleteAndCannotBeCompleted) {
    Transform* t = Spawn();
    int completed = 0, killed = 0;
    Tween move = DOMoveX(t, 10.f, 1.f)
                     .SetLoops(-1, LoopType::Yoyo)
                     .OnComplete([&] { ++completed; })
                     .OnKill([&] { ++killed; });
    // Ten full loops, far past the point where a tween with one loop would have ended.
    world.StepFrames(300);
    move.Complete();
    EXPECT_TRUE(move.IsActive());
    EXPECT_EQ(move.Duration(), std::numeric_limits<float>::infinity());
    move.Kill(true);
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(killed, 1);
}

// --- kill and complete ---------------------------------------------------------------------

struct StopCase {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing. They
    // get the handle by value, which works since a copy refers to the same tween; the KillAll
    // cases ignore it.
    void (*stop)(Tween);
    bool jumpsToEnd;
    // The expected callbacks in order: where both fire, completion comes before the kill.
    std::vector<std::string> events;

    friend void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }
};

class TweenStopTest : public tween_test::TweenFixture, public ::testing::WithParamInterface<StopCase> {};

// Stopping takes effect within the call: the handle is inactive and the position final before
// another frame runs. The second look, 30 frames later, would catch a tween that still moves the
// object or fires its callbacks again.
TEST_P(TweenStopTest, StopsAndFiresTheRightCallbacks) {
    const StopCase& c = GetParam();
    Transform* t = Spawn();
    std::vector<std::string> events;
    Tween move = DOMoveX(t, 10.f, 1.f)
                     .OnComplete([&] { events.push_back("complete"); })
                     .OnKill([&] { events.push_back("kill"); });
    world.StepFrames(10);
    const float before = t->position().x;
    c.stop(move);
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(t->position().x, c.jumpsToEnd ? 10.f : before);
    world.StepFrames(30);
    EXPECT_EQ(t->position().x, c.jumpsToEnd ? 10.f : before);
    EXPECT_EQ(events, c.events);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TweenStopTest,
    ::testing::Values(StopCase{"Kill", [](Tween t) { t.Kill(); }, false, {"kill"}},
                      StopCase{"KillAndComplete", [](Tween t) { t.Kill(true); }, true, {"complete", "kill"}},
                      StopCase{"Complete", [](Tween t) { t.Complete(); }, true, {"complete", "kill"}},
                      StopCase{"KillAll", [](Tween) { DOTween::KillAll(); }, false, {"kill"}},
                      StopCase{"KillAllAndComplete", [](Tween) { DOTween::KillAll(true); }, true,
                               {"complete", "kill"}}),
    [](const ::testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

// Neither tween here is ever stepped by a frame. Completing has to skip the delay of 5 seconds,
// read the start that has not been read yet and then write the end, all within one call.
TEST_F(TweenStopTest, CompletingATweenStillInItsDelayStartsItFirst) {
    Transform* t = Spawn(Vector3(4.f, 0.f, 0.f));
    int calls = 0;
    // Whenever the update callback runs, the end must already be written, so a callback that reads
    // its target sees the final position.
    DOMoveX(t, 10.f, 1.f).SetDelay(5.f).OnUpdate([&] { EXPECT_EQ(t->position().x, 10.f); }).Complete();
    // For a delayed call, completing means making the call: killing it with true runs the function
    // at once instead of dropping it.
    DOTween::DelayedCall(5.f, [&] { ++calls; }).Kill(true);
    EXPECT_EQ(t->position().x, 10.f);
    EXPECT_EQ(calls, 1);
}

// --- handles -------------------------------------------------------------------------------

class TweenHandleTest : public tween_test::TweenFixture {};

// An empty handle takes each call as a no-op and returns something that can be chained further.
// This lets callers keep a default handle or build on a tween that could not be made, without a
// check at each step.
TEST_F(TweenHandleTest, AnEmptyHandleIsInactiveAndIgnoresEverything) {
    Tween none;
    EXPECT_FALSE(none.IsActive());
    EXPECT_FALSE(none.IsPlaying());
    none.SetLoops(3).SetDelay(1.f).Pause().Play();
    none.Kill(true);
    none.Complete();
    EXPECT_EQ(none.Elapsed(), 0.f);
    // A null target yields the same kind of empty handle, not a tween without a target.
    EXPECT_FALSE(DOMove(nullptr, Vector3::one(), 1.f).IsActive());
}

// Records are reused, so an index alone can't tell an old tween from the one now in its place. A
// handle must also notice that its record has changed hands; otherwise the late Kill and Pause on
// the first handle would stop the second tween.
TEST_F(TweenHandleTest, AStaleHandleNeverReachesTheTweenThatReusedItsRecord) {
    Transform* a = Spawn();
    Transform* b = Spawn();
    Tween first = DOMoveX(a, 10.f, 1.f);
    first.Kill();
    world.StepFrames(1);
    Tween second = DOMoveX(b, 10.f, 1.f);
    // The rest of the test means nothing unless both tweens really shared a record, so it stops
    // here if they did not.
    ASSERT_EQ(first.id().index, second.id().index);  // the record was reused

    first.Kill();
    first.Pause();
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(second.IsActive());
    EXPECT_TRUE(second.IsPlaying());
    world.StepFrames(30);
    EXPECT_EQ(b->position().x, 10.f);
}

// Builds its worlds by hand instead of using the fixture, because it needs one to end and another
// to begin within the test.
TEST(TweenEngineTest, HandlesFromAnEarlierEngineReadInactiveAndShutdownCallsNothing) {
    int calls = 0;
    // Declared outside the block, like the counter, so that both outlive the first world and can
    // be checked after it is gone.
    Tween old;
    {
        test::World first;
        Transform* t = GameObject::Create("Mover")->transform();
        old = DOMoveX(t, 1.f, 1.f).OnComplete([&] { ++calls; }).OnKill([&] { ++calls; });
        // One frame starts the tween, so the first world ends with it in mid-flight. Shutting down
        // counts as neither completing nor killing, and both callbacks stay silent.
        first.StepFrames(1);
    }
    EXPECT_EQ(calls, 0);
    test::World second;
    // A tween is made in the second world before the old handle is read, so that the handle is
    // tested against an engine that holds a live record.
    Tween fresh = DOMoveX(GameObject::Create("Mover")->transform(), 1.f, 1.f);
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_FALSE(old.IsActive());
}

// --- targets -------------------------------------------------------------------------------

class TweenTargetTest : public tween_test::TweenFixture {};

// The target is matched by identity: a transform and the object that owns it are two different
// targets. Killing by the transform therefore takes its move and its scale, but not the value
// tween that names the object.
TEST_F(TweenTargetTest, KillByTargetKillsExactlyThatTargetsTweens) {
    Transform* a = Spawn();
    Transform* b = Spawn();
    float value = 0.f;
    Tween moveA = DOMoveX(a, 10.f, 1.f);
    Tween scaleA = DOScale(a, 2.f, 1.f);
    Tween moveB = DOMoveX(b, 10.f, 1.f);
    Tween ofObject = DOTween::To([&] { return value; }, [&](float v) { value = v; }, 1.f, 1.f)
                         .SetTarget(a->gameObject());
    world.StepFrames(5);

    EXPECT_EQ(DOKill(a), 2);
    EXPECT_FALSE(moveA.IsActive());
    EXPECT_FALSE(scaleA.IsActive());
    EXPECT_TRUE(moveB.IsActive());
    EXPECT_TRUE(ofObject.IsActive());

    // With true the tween is completed before it goes, which is why the value reads 1 after only 5
    // frames.
    EXPECT_EQ(DOKill(a->gameObject(), true), 1);
    EXPECT_EQ(value, 1.f);
    EXPECT_EQ(DOKill(a), 0);
}

// Unlike a kill by exact target, this one gathers the object and its components: the move is bound
// to the transform, the value tween to the object itself, and both count. A child is an object of
// its own, so its tween goes on.
TEST_F(TweenTargetTest, KillTweensOfAnObjectTakesItsComponentsTweensToo) {
    Transform* a = Spawn();
    Transform* child = Spawn(Vector3::zero(), a->gameObject());
    float value = 0.f;
    Tween move = DOMoveX(a, 10.f, 1.f);
    Tween ofObject = DOTween::To([&] { return value; }, [&](float v) { value = v; }, 1.f, 1.f)
                         .SetTarget(a->gameObject());
    Tween ofChild = DOMoveX(child, 10.f, 1.f);
    EXPECT_EQ(KillTweensOf(a->gameObject(), true), 2);
    EXPECT_EQ(a->position().x, 10.f);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(ofObject.IsActive());
    EXPECT_TRUE(ofChild.IsActive());
}

// A component a generic tween writes into, to show its death is noticed too.
class Gauge : public Component {
public:
    float fill = 0.f;
};

// A destroyed target ends its tweens silently: the kill callback stays out too, since it might
// touch the object that has just died. A built-in move, a generic tween and a delayed call are all
// covered.
TEST_F(TweenTargetTest, DestroyedTargetStopsTheTweenWithoutCallbacks) {
    Transform* t = Spawn();
    Gauge* gauge = Spawn()->gameObject()->AddComponent<Gauge>();
    int updates = 0, others = 0;
    Tween move = DOMoveX(t, 10.f, 1.f)
                     .OnUpdate([&] { ++updates; })
                     .OnComplete([&] { ++others; })
                     .OnKill([&] { ++others; });
    // The getter and setter hold a raw pointer that the engine can't see into. Naming the gauge as
    // the target is what ties the tween to its life; without it the setter would go on writing
    // into freed memory.
    Tween fill = DOTween::To([gauge] { return gauge->fill; }, [gauge](float v) { gauge->fill = v; }, 1.f, 1.f)
                     .SetTarget(gauge)
                     .OnKill([&] { ++others; });
    Tween call = DOTween::DelayedCall(0.5f, [&] { ++others; }).SetTarget(t);
    world.StepFrames(5);

    Destroy(t->gameObject());
    Destroy(gauge);
    world.StepFrames(1);  // both are freed at the end of this frame
    // Read after the frame of destruction, because the tweens may still step once while their
    // targets await their end.
    const int updatesBeforeDeath = updates;
    // Long enough for all three to have finished had they lived: the delayed call was due on frame
    // 15 and the others on frame 30.
    world.StepFrames(40);

    EXPECT_EQ(updates, updatesBeforeDeath);
    EXPECT_EQ(others, 0);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fill.IsActive());
    EXPECT_FALSE(call.IsActive());
    EXPECT_EQ(DOTween::TotalCount(), 0);
}

// --- callbacks that change tweens ----------------------------------------------------------

class TweenCallbackTest : public tween_test::TweenFixture {};

// Tweens step in the order they were made, so the update of the first runs before the second gets
// its turn in the same frame. Killed there on frame 10, the second must not move any more, and its
// position stays that of frame 9.
TEST_F(TweenCallbackTest, ACallbackKillsAnotherTweenBeforeItsTurn) {
    Transform* a = Spawn();
    Transform* b = Spawn();
    int bCompleted = 0, bKilled = 0;
    // Declared ahead of the first tween because the callback captures the handle by reference; it
    // is filled in once the second tween exists.
    Tween victim;
    DOMoveX(a, 10.f, 1.f).OnUpdate([&] {
        if (engine::Time::frameCount() == 10) victim.Kill();
    });
    victim = DOMoveX(b, 10.f, 1.f).OnComplete([&] { ++bCompleted; }).OnKill([&] { ++bKilled; });
    world.StepFrames(9);
    const float bBefore = b->position().x;
    world.StepFrames(30);
    EXPECT_EQ(b->position().x, bBefore);
    EXPECT_EQ(bCompleted, 0);
    EXPECT_EQ(bKilled, 1);
    EXPECT_EQ(a->position().x, 10.f);
}

// A callback may end the very tween that is calling it. The engine has to finish the step without
// moving the tween further, completing it a second time or firing the kill callback twice.
TEST_F(TweenCallbackTest, ATweenKillsItselfMidwayOrOnCompletion) {
    Transform* a = Spawn();
    Transform* b = Spawn();
    std::vector<std::string> events;
    Tween midway;
    midway = DOMoveX(a, 10.f, 1.f)
                 .OnUpdate([&] {
                     // The callback runs after the frame's position is written, so the object
                     // stays at the out-quad value for half the time, 7.5.
                     if (engine::Time::frameCount() == 15) midway.Kill();
                 })
                 .OnComplete([&] { events.push_back("midway complete"); })
                 .OnKill([&] { events.push_back("midway kill"); });
    Tween atEnd;
    atEnd = DOMoveX(b, 10.f, 1.f)
                .OnComplete([&] {
                    events.push_back("atEnd complete");
                    // The tween is already completing here, so asking for completion again must
                    // not call this function once more, which would recurse without end.
                    atEnd.Kill(true);
                })
                .OnKill([&] { events.push_back("atEnd kill"); });
    world.StepFrames(40);
    EXPECT_NEAR(a->position().x, 7.5f, 1e-3f);
    EXPECT_EQ(b->position().x, 10.f);
    EXPECT_EQ(events, (std::vector<std::string>{"midway kill", "atEnd complete", "atEnd kill"}));
}

TEST_F(TweenCallbackTest, OnCompleteChainsANewTweenOnTheSameObject) {
    Transform* t = Spawn();
    int done = 0;
    DOMoveX(t, 5.f, 0.5f).OnComplete([&] {
        // A new tween can be made on the same target while the old one is still in its completion
        // callback. It takes its start from the end just written, 5, and runs through frames 16 to
        // 30.
        DOMoveX(t, 10.f, 0.5f).OnComplete([&] { ++done; });
    });
    world.StepFrames(15);
    EXPECT_EQ(t->position().x, 5.f);
    // The chained tween was made during the tween phase, so it starts on the next frame.
    world.StepFrames(14);
    EXPECT_EQ(done, 0);
    world.StepFrames(1);
    EXPECT_EQ(t->position().x, 10.f);
    EXPECT_EQ(done, 1);
}

// The engine's list of tweens changes while it is being walked: first another tween is completed
// from an update, then all of them are killed, the running one included.
TEST_F(TweenCallbackTest, ACallbackCompletesAnotherTweenOnceAndKillsEverything) {
    Transform* a = Spawn();
    Transform* b = Spawn();
    int bCompleted = 0, aKilled = 0;
    Tween other = DOMoveX(b, 10.f, 5.f).OnComplete([&] { ++bCompleted; });
    DOMoveX(a, 10.f, 1.f).OnUpdate([&] {
        // Called on frames 1, 2 and 3, but only the first call finds the other tween alive; the
        // later ones meet a finished tween and do nothing.
        other.Complete();
        if (engine::Time::frameCount() == 3) DOTween::KillAll();
    }).OnKill([&] { ++aKilled; });
    world.StepFrames(30);
    EXPECT_EQ(b->position().x, 10.f);
    EXPECT_EQ(bCompleted, 1);
    EXPECT_EQ(aKilled, 1);
    EXPECT_EQ(DOTween::TotalCount(), 0);
}

// --- shapes of motion ----------------------------------------------------------------------

class TweenShapeTest : public tween_test::TweenFixture {};

// A jump adds an arc to a straight, linear move. With two jumps in 2 seconds each arc takes 30
// frames, so frame 15 is the first top, at a quarter of the way and the full height of 2, and
// frame 30 is a landing.
TEST_F(TweenShapeTest, JumpArcsAboveTheStraightLine) {
    Transform* once = Spawn();
    Transform* twice = Spawn(Vector3(0.f, 0.f, 5.f));
    DOJump(once, Vector3(4.f, 1.f, 0.f), 2.f, 1, 2.f).SetEase(Ease::Linear);
    DOJump(twice, Vector3(4.f, 0.f, 5.f), 2.f, 2, 2.f).SetEase(Ease::Linear);
    world.StepFrames(15);
    EXPECT_TRUE(Near(twice->position(), Vector3(1.f, 2.f, 5.f)));  // top of the first arc
    world.StepFrames(15);
    // The single jump is at its top here: 0.5 is half of its rise to y = 1, and the 2 is the arc
    // on top of that.
    EXPECT_TRUE(Near(once->position(), Vector3(2.f, 0.5f + 2.f, 0.f)));
    EXPECT_TRUE(Near(twice->position(), Vector3(2.f, 0.f, 5.f)));  // landed between the arcs
    world.StepFrames(30);
    EXPECT_EQ(once->position(), Vector3(4.f, 1.f, 0.f));
    EXPECT_EQ(twice->position(), Vector3(4.f, 0.f, 5.f));
}

TEST_F(TweenShapeTest, LocalJumpMovesInTheParentsSpace) {
    Transform* parent = Spawn(Vector3(10.f, 0.f, 0.f));
    // The spawn position is in world space, so the child starts at the parent's origin with a
    // local position of zero. The local end x = 2 is thus x = 12 in the world.
    Transform* t = Spawn(Vector3(10.f, 0.f, 0.f), parent->gameObject());
    DOLocalJump(t, Vector3(2.f, 0.f, 0.f), 1.f, 1, 1.f).SetEase(Ease::Linear);
    world.StepFrames(15);
    EXPECT_TRUE(Near(t->localPosition(), Vector3(1.f, 1.f, 0.f)));
    world.StepFrames(15);
    EXPECT_TRUE(Near(t->position(), Vector3(12.f, 0.f, 0.f)));
}

struct RotateCase {
    const char* name;
    RotateMode mode;
    float toY;
    // The mode shows only on the way. A rotation can't tell 270 degrees from -90 or 720 from 0, so
    // the end alone would pass for a turn in the wrong direction or for none at all.
    float yAtQuarter;

    friend void PrintTo(const RotateCase& c, std::ostream* os) { *os << c.name; }
};

class TweenRotateTest : public tween_test::TweenFixture, public ::testing::WithParamInterface<RotateCase> {};

// Fifteen of 60 frames are a quarter of the turn. Towards 270 the short way is -90, which gives
// -22.5, while the long way gives 67.5; two full turns give 180.
TEST_P(TweenRotateTest, TurnsTheWayItsModeSays) {
    const RotateCase& c = GetParam();
    Transform* t = Spawn();
    DORotate(t, Vector3(0.f, c.toY, 0.f), 2.f, c.mode).SetEase(Ease::Linear);
    world.StepFrames(15);
    EXPECT_TRUE(Near(t->rotation(), Quaternion::Euler(0.f, c.yAtQuarter, 0.f)));
    world.StepFrames(45);
    EXPECT_TRUE(Near(t->rotation(), Quaternion::Euler(0.f, c.toY, 0.f)));
}

INSTANTIATE_TEST_SUITE_P(
    Modes, TweenRotateTest,
    ::testing::Values(RotateCase{"FastTakesTheShortWay", RotateMode::Fast, 270.f, -22.5f},
                      RotateCase{"FastForwards", RotateMode::Fast, 90.f, 22.5f},
                      RotateCase{"Beyond360TakesTheLongWay", RotateMode::FastBeyond360, 270.f, 67.5f},
                      RotateCase{"Beyond360TurnsTwice", RotateMode::FastBeyond360, 720.f, 180.f},
                      RotateCase{"AddingTurnsTheFullAmount", RotateMode::LocalAxisAdd, 720.f, 180.f}),
    [](const ::testing::TestParamInfo<RotateCase>& info) { return std::string(info.param.name); });

// The order of the product decides the axes: multiplying the added turn on the right turns about
// the object's own axes, on the left about the world's.
TEST_F(TweenRotateTest, AxisAddTurnsAboutWorldOrOwnAxes) {
    const Quaternion tilted = Quaternion::Euler(0.f, 0.f, 90.f);
    Transform* own = Spawn();
    Transform* world_ = Spawn();
    own->set_rotation(tilted);
    world_->set_rotation(tilted);
    DORotate(own, Vector3(0.f, 90.f, 0.f), 0.5f, RotateMode::LocalAxisAdd);
    DORotate(world_, Vector3(0.f, 90.f, 0.f), 0.5f, RotateMode::WorldAxisAdd);
    world.StepFrames(15);
    EXPECT_TRUE(Near(own->rotation(), tilted * Quaternion::Euler(0.f, 90.f, 0.f)));
    EXPECT_TRUE(Near(world_->rotation(), Quaternion::Euler(0.f, 90.f, 0.f) * tilted));
    // Guards the test itself: from an untilted start both products would be equal, and mixed-up
    // modes would go unnoticed.
    EXPECT_FALSE(Near(own->rotation(), world_->rotation()));
}

// The direction is taken from the object to the point, here 6 - 1 = 5 along x, which is a turn of
// 90 degrees from facing along z. Half the time gives 45.
TEST_F(TweenRotateTest, LookAtTurnsToFaceThePoint) {
    Transform* t = Spawn(Vector3(1.f, 0.f, 0.f));
    DOLookAt(t, Vector3(6.f, 0.f, 0.f), 1.f).SetEase(Ease::Linear);
    world.StepFrames(15);
    EXPECT_TRUE(Near(t->rotation(), Quaternion::Euler(0.f, 45.f, 0.f)));
    world.StepFrames(15);
    EXPECT_TRUE(Near(t->forward(), Vector3(1.f, 0.f, 0.f)));
}

// The object's own position is the first point of the path. That makes three legs of length 2,
// each taking a third of the 3 seconds, so the corners are reached on frames 30 and 60.
TEST_F(TweenShapeTest, LinearPathVisitsEachPointAtItsShareOfTheLength) {
    Transform* t = Spawn();
    DOPath(t, {Vector3(2.f, 0.f, 0.f), Vector3(2.f, 2.f, 0.f), Vector3(4.f, 2.f, 0.f)}, 3.f)
        .SetEase(Ease::Linear)
        .SetLookAt(0.01f);
    // The facing is checked in the middle of a leg, where it is clear; at a corner a look ahead
    // already points along the next leg.
    world.StepFrames(15);
    EXPECT_TRUE(Near(t->forward(), Vector3(1.f, 0.f, 0.f)));
    world.StepFrames(15);
    EXPECT_TRUE(Near(t->position(), Vector3(2.f, 0.f, 0.f)));
    world.StepFrames(15);
    EXPECT_TRUE(Near(t->forward(), Vector3(0.f, 1.f, 0.f)));
    world.StepFrames(15);
    EXPECT_TRUE(Near(t->position(), Vector3(2.f, 2.f, 0.f)));
    world.StepFrames(30);
    EXPECT_EQ(t->position(), Vector3(4.f, 2.f, 0.f));
}

// A curve through the points can't be checked against simple positions, so each frame's position
// is recorded and compared with the given points afterwards.
TEST_F(TweenShapeTest, CurvedPathPassesThroughEveryPoint) {
    const std::vector<Vector3> points{Vector3(2.f, 1.f, 0.f), Vector3(4.f, -1.f, 0.f), Vector3(6.f, 0.f, 3.f)};
    Transform* curved = Spawn();
    Transform* straight = Spawn();
    std::vector<Vector3> visited;
    DOPath(curved, points, 10.f, PathType::CatmullRom).SetEase(Ease::Linear).OnUpdate([&] {
        visited.push_back(curved->position());
    });
    DOPath(straight, points, 10.f).SetEase(Ease::Linear);
    world.StepFrames(45);
    // Without this a path that ignored its type and ran straight would also pass, since straight
    // legs touch the points too.
    EXPECT_FALSE(Near(curved->position(), straight->position(), 0.05f));
    world.StepFrames(300 - 45);

    for (const Vector3& point : points) {
        // A frame seldom falls exactly on a point. The straight legs are about 8.8 long, so 300
        // frames lie roughly 0.03 apart, and 0.05 leaves room for the longer curve.
        float closest = std::numeric_limits<float>::max();
        for (const Vector3& p : visited) closest = std::min(closest, Vector3::Distance(p, point));
        EXPECT_LT(closest, 0.05f) << "missed (" << point.x << ", " << point.y << ", " << point.z << ")";
    }
    EXPECT_EQ(curved->position(), points.back());
}

// --- values through a getter and a setter --------------------------------------------------

class TweenValueTest : public tween_test::TweenFixture {};

// The getter supplies the start and is not asked again, so changes made through the setter don't
// feed back into the motion. The setter runs once a frame, the last included, and not when the
// tween is made: 30 calls in one second.
TEST_F(TweenValueTest, GenericTweensCallTheGetterOnceAndTheSetterEveryStep) {
    float value = 2.f;
    int gets = 0, sets = 0;
    DOTween::To(
        [&] {
            ++gets;
            return value;
        },
        [&](float v) {
            ++sets;
            value = v;
        },
        4.f, 1.f)
        .SetEase(Ease::Linear);
    Vector2 v2;
    DOTween::To([&] { return v2; }, [&](Vector2 v) { v2 = v; }, Vector2(1.f, -1.f), 1.f);
    world.StepFrames(15);
    EXPECT_NEAR(value, 3.f, 1e-4f);
    world.StepFrames(15);
    EXPECT_EQ(value, 4.f);
    EXPECT_EQ(v2, Vector2(1.f, -1.f));
    EXPECT_EQ(gets, 1);
    EXPECT_EQ(sets, 30);
}

// A fade has to take the other channels from the colour as it is at each step. Had it kept the
// whole colour from its start, the green set halfway would be overwritten with 0 by the next step.
TEST_F(TweenValueTest, ColorTweensAllChannelsFadeOnlyAlpha) {
    Color tinted = Color::red();
    Color faded = Color::red();
    DOColor([&] { return tinted; }, [&](Color c) { tinted = c; }, Color(0.f, 0.f, 1.f, 0.5f), 1.f);
    DOFade([&] { return faded; }, [&](Color c) { faded = c; }, 0.f, 1.f);
    world.StepFrames(15);
    faded.g = 1.f;  // someone recolours it while it fades
    world.StepFrames(15);
    EXPECT_EQ(tinted, Color(0.f, 0.f, 1.f, 0.5f));
    EXPECT_EQ(faded, Color(1.f, 1.f, 0.f, 0.f));
}

// --- time ----------------------------------------------------------------------------------

struct DelayedCallCase {
    const char* name;
    float timeScale;
    bool unscaled;
    int firesOnFrame;  // 0: never within 60 frames

    friend void PrintTo(const DelayedCallCase& c, std::ostream* os) { *os << c.name; }
};

class TweenDelayedCallTest : public tween_test::TweenFixture, public ::testing::WithParamInterface<DelayedCallCase> {};

// A scaled call counts game time: at double speed its second is over after 15 frames, and at scale
// 0 it does not come. An unscaled call takes 30 frames in either case.
TEST_P(TweenDelayedCallTest, FiresAfterItsSecondsOfItsOwnTime) {
    const DelayedCallCase& c = GetParam();
    Time::set_timeScale(c.timeScale);
    DOTween::DelayedCall(1.f, Record("call"), c.unscaled);
    world.StepFrames(60);
    if (c.firesOnFrame == 0) EXPECT_TRUE(log.empty());
    else EXPECT_EQ(log, (EventLog{{"call", c.firesOnFrame}}));
}

INSTANTIATE_TEST_SUITE_P(Scales, TweenDelayedCallTest,
                         ::testing::Values(DelayedCallCase{"Scaled", 1.f, false, 30},
                                           DelayedCallCase{"ScaledDouble", 2.f, false, 15},
                                           DelayedCallCase{"ScaledStopped", 0.f, false, 0},
                                           DelayedCallCase{"UnscaledStopped", 0.f, true, 30},
                                           DelayedCallCase{"UnscaledDouble", 2.f, true, 30}),
                         [](const ::testing::TestParamInfo<DelayedCallCase>& info) {
                             return std::string(info.param.name);
                         });

// Even a delay of zero waits for the next frame when it is made inside a callback. Otherwise a
// function that schedules itself again with no delay would keep the engine in one frame for good.
// The third frame shows that neither call repeats.
TEST_F(TweenDelayedCallTest, ATweenMadeDuringTheTweenPhaseWaitsForTheNextFrame) {
    DOTween::DelayedCall(0.f, [this] {
        Record("outer")();
        DOTween::DelayedCall(0.f, Record("inner"));
    });
    world.StepFrames(3);
    EXPECT_EQ(log, (EventLog{{"outer", 1}, {"inner", 2}}));
}

}  // namespace

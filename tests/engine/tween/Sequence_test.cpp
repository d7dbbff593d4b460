/*
 * Builds tween sequences, steps the fixture's world a set number of frames and compares the logged
 * callbacks and final positions with a timeline worked out by hand. A frame lasts 1/30 s, so a
 * time in seconds times 30 gives the expected frame number: 0.8 s is frame 24. Log entries pair a
 * name with a frame, and their order is checked too, including among events that share a frame.
 * The tests go from timing and placement through nesting and loops to the ways a sequence can be
 * stopped.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObjects.h"
#include "support/TweenTestSupport.h"

namespace {

using namespace engine;
using tween_test::EventLog;
using tween_test::Near;

class SequenceTest : public tween_test::TweenFixture {};

// --- one timeline in several clocks --------------------------------------------------------

struct ClockCase {
    const char* name;
    float timeScale;
    bool unscaled;
    // Equals timeScale for a scaled sequence and 1 for an unscaled one, whatever the time scale.
    int speed;  // how many times faster than real time the sequence runs

    friend void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.name; }
};

// Takes WithParamInterface rather than TestWithParam, because the fixture already brings in
// ::testing::Test and a second copy of that base would be ambiguous.
class SequenceClockTest : public tween_test::TweenFixture, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(SequenceClockTest, FiresEveryPartAtItsTimeAndInOrder) {
    const ClockCase& c = GetParam();
    Time::set_timeScale(c.timeScale);
    Transform* a = Spawn();
    Transform* b = Spawn();
    // Append and AppendInterval extend the end of the timeline, Join shares the start of the last
    // appended tween, and the Insert calls take absolute times. Neither joinB nor insertB runs
    // past 0.8, so the interval still starts there.
    DOTween::Sequence()
        .Append(DOMoveX(a, 3.f, 0.8f).OnComplete(Record("moveA")))      // 0.0 - 0.8
        .Join(DOMoveY(b, 2.f, 0.4f).OnComplete(Record("joinB")))        // 0.0 - 0.4
        .AppendInterval(0.4f)                                            // 0.8 - 1.2
        .AppendCallback(Record("callback"))                              // 1.2
        .Insert(0.4f, DOMoveZ(b, 1.f, 0.4f).OnComplete(Record("insertB")))  // 0.4 - 0.8
        .InsertCallback(0.2f, Record("early"))                           // 0.2
        .Append(DOMoveX(a, 6.f, 0.8f).OnComplete(Record("moveA2")))     // 1.2 - 2.0
        .OnComplete(Record("sequence"))
        .SetUpdate(c.unscaled);

    // Covers the full 2.0 s at speed 1. At speed 2 the sequence ends on frame 30, and the other 30
    // frames show that nothing fires again.
    world.StepFrames(60);
    const int s = c.speed;
    // The frame numbers are all even, so dividing by 2 is exact: moveA lands on 24 / 2 = 12. Two
    // ties are checked as well: moveA comes before insertB, which was added later, and the last
    // tween completes before the sequence around it.
    EXPECT_EQ(log, (EventLog{{"early", 6 / s},
                             {"joinB", 12 / s},
                             {"moveA", 24 / s},
                             {"insertB", 24 / s},
                             {"callback", 36 / s},
                             {"moveA2", 60 / s},
                             {"sequence", 60 / s}}));
    EXPECT_EQ(a->position(), Vector3(6.f, 0.f, 0.f));
    EXPECT_EQ(b->position(), Vector3(0.f, 2.f, 1.f));
    // Finished sequences leave the count by themselves, along with the tweens inside them.
    EXPECT_EQ(DOTween::TotalCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Clocks, SequenceClockTest,
                         ::testing::Values(ClockCase{"Scaled", 1.f, false, 1},
                                           ClockCase{"ScaledDouble", 2.f, false, 2},
                                           ClockCase{"UnscaledStopped", 0.f, true, 1},
                                           ClockCase{"UnscaledDouble", 2.f, true, 1}),
                         [](const ::testing::TestParamInfo<ClockCase>& info) { return std::string(info.param.name); });

TEST_F(SequenceTest, ScaledSequenceStandsStillAtTimeScaleZero) {
    Time::set_timeScale(0.f);
    Transform* a = Spawn();
    // The callback at 0 needs the clock to move before it fires, so it stays silent during the
    // stopped frames.
    Sequence seq = DOTween::Sequence().InsertCallback(0.f, Record("start")).Append(DOMoveX(a, 1.f, 0.5f));
    world.StepFrames(60);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(a->position().x, 0.f);
    // A stopped clock is not a pause: the sequence still counts as playing and resumes without a
    // call.
    EXPECT_TRUE(seq.IsPlaying());

    Time::set_timeScale(1.f);
    world.StepFrames(15);
    // Frames are counted even while time stands still, so the first moving frame is 61.
    EXPECT_EQ(log, (EventLog{{"start", 61}}));
    EXPECT_EQ(a->position().x, 1.f);
}

// --- start values and placement ------------------------------------------------------------

TEST_F(SequenceTest, AnAppendedTweenStartsWhereThePreviousOneLeftTheObject) {
    Transform* a = Spawn();
    Transform* b = Spawn();
    // The second tween must read its start when its turn comes. Frame 45 is 1.5 s, halfway through
    // it, so x is already 5 and y is 2.5; a start read at build time would give x = 2.5.
    DOTween::Sequence()
        .Append(DOMove(a, Vector3(5.f, 0.f, 0.f), 1.f).SetEase(Ease::Linear))
        .Append(DOMove(a, Vector3(5.f, 5.f, 0.f), 1.f).SetEase(Ease::Linear));
    // Relative moves add up for the same reason: 2 + 2 = 4, where two starts read at build time
    // would end at 2.
    DOTween::Sequence()
        .Append(DOMoveX(b, 2.f, 0.5f).SetRelative())
        .Append(DOMoveX(b, 2.f, 0.5f).SetRelative());
    world.StepFrames(45);
    EXPECT_TRUE(Near(a->position(), Vector3(5.f, 2.5f, 0.f)));
    world.StepFrames(15);
    EXPECT_EQ(a->position(), Vector3(5.f, 5.f, 0.f));
    EXPECT_NEAR(b->position().x, 4.f, 1e-5f);
}

TEST_F(SequenceTest, PlaysItsTimelineLinearlyUnlessEased) {
    Transform* plain = Spawn();
    Transform* eased = Spawn();
    DOTween::Sequence().Append(DOMoveX(plain, 10.f, 1.f).SetEase(Ease::Linear));
    // The sequence's ease bends the time handed to its content. At 0.5 s InQuad gives 0.25, so the
    // linear tween inside stands at 2.5 instead of 5.
    DOTween::Sequence().Append(DOMoveX(eased, 10.f, 1.f).SetEase(Ease::Linear)).SetEase(Ease::InQuad);
    world.StepFrames(15);
    EXPECT_NEAR(plain->position().x, 5.f, 1e-3f);
    EXPECT_NEAR(eased->position().x, 2.5f, 1e-3f);
}

TEST_F(SequenceTest, DelaysPrependsAndACallbackAtZero) {
    Transform* a = Spawn();
    // A prepend shifts what is already there, so the last one called ends up in front. The
    // callback at 0 moves to 0.2 and then 0.4, which is frame 12; the delayed tween's end moves
    // from 0.4 to 0.8, frame 24.
    DOTween::Sequence()
        .InsertCallback(0.f, Record("zero"))
        .Append(DOMoveX(a, 1.f, 0.2f).SetDelay(0.2f).OnComplete(Record("delayed")))  // 0.2 - 0.4
        .AppendCallback(Record("last"))                                              // 0.4
        .PrependInterval(0.2f)                                                       // all 0.2 later
        .Prepend(DOMoveY(a, 1.f, 0.2f).OnComplete(Record("prepended")));             // all 0.2 later
    world.StepFrames(30);
    EXPECT_EQ(log, (EventLog{{"prepended", 6}, {"zero", 12}, {"delayed", 24}, {"last", 24}}));
}

TEST_F(SequenceTest, AnEmptySequenceCompletesOnItsFirstFrame) {
    int completed = 0;
    DOTween::Sequence().OnComplete([&] { ++completed; });
    // Steps past the first frame to show that a sequence of zero length completes once and not on
    // every frame.
    world.StepFrames(3);
    EXPECT_EQ(completed, 1);
}

TEST_F(SequenceTest, ATweenBelongsToOneSequenceAndNoSequenceContainsItself) {
    Transform* a = Spawn();
    Tween move = DOMoveX(a, 1.f, 0.4f);
    Sequence first = DOTween::Sequence().Append(move);
    // The tween already belongs to first, so this append is ignored and second stays empty.
    Sequence second = DOTween::Sequence().Append(move);
    Sequence outer = DOTween::Sequence().Append(first);
    // Both appends would form a cycle and are refused, yet the handle can still be chained and the
    // duration remains 0.4.
    first.Append(outer).Append(first);
    EXPECT_FLOAT_EQ(first.Duration(), 0.4f);
    EXPECT_FLOAT_EQ(second.Duration(), 0.f);
    EXPECT_FLOAT_EQ(outer.Duration(), 0.4f);
    EXPECT_EQ(DOTween::TotalCount(), 2);  // second and outer; move and first are inside
}

// --- nesting and loops ---------------------------------------------------------------------

TEST_F(SequenceTest, NestedSequencePlaysInsideItsParentWithItsOwnLoops) {
    // Two loops of 0.2 s fill 0.4 s of the parent. Starting at 0.4, the callback fires at 0.6 and
    // 0.8, frames 18 and 24.
    Sequence inner = DOTween::Sequence().AppendInterval(0.2f).AppendCallback(Record("inner")).SetLoops(2);
    Sequence outer = DOTween::Sequence()
                         .AppendInterval(0.4f)
                         .Append(inner)
                         .AppendCallback(Record("outer"))
                         .OnComplete(Record("done"));
    world.StepFrames(30);
    EXPECT_EQ(log, (EventLog{{"inner", 18}, {"inner", 24}, {"outer", 24}, {"done", 24}}));
    // The nested handle goes inactive together with its parent.
    EXPECT_FALSE(inner.IsActive());
    EXPECT_FALSE(outer.IsActive());
}

struct SequenceLoopCase {
    const char* name;
    LoopType type;
    // Frame 15 is 0.5 s, or 0.1 s into the second loop. Restart has covered a quarter of the way
    // from 0, giving 1; Yoyo has come a quarter of the way back from 4, giving 3.
    float xAtFrame15;
    float xAtEnd;
    int callbacks;

    friend void PrintTo(const SequenceLoopCase& c, std::ostream* os) { *os << c.name; }
};

class SequenceLoopTest : public tween_test::TweenFixture, public ::testing::WithParamInterface<SequenceLoopCase> {};

TEST_P(SequenceLoopTest, LoopsReplayTheTimeline) {
    const SequenceLoopCase& c = GetParam();
    Transform* a = Spawn();
    int callbacks = 0, steps = 0;
    DOTween::Sequence()
        .Append(DOMoveX(a, 4.f, 0.4f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++callbacks; })
        .SetLoops(2, c.type)
        .OnStepComplete([&] { ++steps; });
    world.StepFrames(15);
    EXPECT_NEAR(a->position().x, c.xAtFrame15, 1e-3f);
    world.StepFrames(15);
    EXPECT_NEAR(a->position().x, c.xAtEnd, 1e-5f);
    EXPECT_EQ(callbacks, c.callbacks);
    // A step is counted at the end of each loop, the last one and a backward one included.
    EXPECT_EQ(steps, 2);
}

// Callbacks fire when the timeline passes them going forwards.
INSTANTIATE_TEST_SUITE_P(Types, SequenceLoopTest,
                         ::testing::Values(SequenceLoopCase{"Restart", LoopType::Restart, 1.f, 4.f, 2},
                                           SequenceLoopCase{"Yoyo", LoopType::Yoyo, 3.f, 0.f, 1}),
                         [](const ::testing::TestParamInfo<SequenceLoopCase>& info) {
                             return std::string(info.param.name);
                         });

// --- stopping ------------------------------------------------------------------------------

TEST_F(SequenceTest, KillStopsEverythingInsideWithoutCompleting) {
    Transform* a = Spawn();
    Tween move = DOMoveX(a, 10.f, 1.f).OnKill(Record("move killed"));
    Sequence seq = DOTween::Sequence()
                       .Append(move)
                       .AppendCallback(Record("callback"))
                       .OnComplete(Record("complete"))
                       .OnKill(Record("killed"));
    world.StepFrames(10);
    const float x = a->position().x;
    seq.Kill();
    // Goes well past frame 30, where the tween would have ended, so a surviving part would show up
    // in the position or the log.
    world.StepFrames(40);
    EXPECT_EQ(a->position().x, x);
    // Tweens inside are told of the kill before the sequence is.
    EXPECT_EQ(log, (EventLog{{"move killed", 10}, {"killed", 10}}));
    EXPECT_FALSE(move.IsActive());
}

TEST_F(SequenceTest, KillWithCompleteRunsTheRestInOrder) {
    Transform* a = Spawn();
    Sequence seq = DOTween::Sequence()
                       .Append(DOMoveX(a, 10.f, 1.f).OnComplete(Record("move")))
                       .AppendCallback(Record("callback"))
                       .Append(DOMoveY(a, 3.f, 1.f))
                       .OnComplete(Record("complete"))
                       .OnKill(Record("killed"));
    world.StepFrames(10);
    // Completion happens inside this call: without another step, the remaining parts are all
    // logged on frame 10, and the kill callback still comes last.
    seq.Kill(true);
    EXPECT_EQ(log, (EventLog{{"move", 10}, {"callback", 10}, {"complete", 10}, {"killed", 10}}));
    EXPECT_EQ(a->position(), Vector3(10.f, 3.f, 0.f));
}

TEST_F(SequenceTest, ACallbackKillsItsOwnSequenceOrOneOfItsTweens) {
    Transform* a = Spawn();
    Transform* b = Spawn();
    // Declared before it is assigned because the callback captures it by reference and reads it
    // only when it fires.
    Sequence self;
    self = DOTween::Sequence()
               .AppendInterval(0.2f)
               .AppendCallback([&] { self.Kill(); })
               .Append(DOMoveX(a, 1.f, 0.2f))
               .AppendCallback(Record("after self kill"));
    Tween skipped = DOMoveX(b, 1.f, 0.2f);
    // The killed tween keeps its 0.2 s slot, so the callback after it fires on frame 6 and not on
    // the first frame.
    DOTween::Sequence()
        .AppendCallback([&] { skipped.Kill(); })
        .Append(skipped)
        .AppendCallback(Record("after skip"));
    world.StepFrames(30);
    EXPECT_EQ(a->position().x, 0.f);
    EXPECT_EQ(b->position().x, 0.f);
    EXPECT_EQ(log, (EventLog{{"after skip", 6}}));
}

TEST_F(SequenceTest, ATweenWhoseTargetDiesDropsOutAndTheSequenceGoesOn) {
    Transform* doomed = Spawn();
    Transform* survivor = Spawn();
    int doomedCalls = 0;
    // Both callbacks of the doomed tween raise one counter, so a zero proves that neither ran
    // after its target was destroyed.
    DOTween::Sequence()
        .Append(DOMoveX(doomed, 1.f, 1.f).OnComplete([&] { ++doomedCalls; }).OnKill([&] { ++doomedCalls; }))
        .Join(DOMoveX(survivor, 1.f, 1.f))
        .AppendCallback(Record("callback"))
        .OnComplete(Record("complete"));
    world.StepFrames(5);
    Destroy(doomed->gameObject());
    world.StepFrames(30);
    EXPECT_EQ(doomedCalls, 0);
    EXPECT_EQ(survivor->position().x, 1.f);
    // The timeline keeps its length after losing a tween: 1.0 s is still frame 30.
    EXPECT_EQ(log, (EventLog{{"callback", 30}, {"complete", 30}}));
}

TEST_F(SequenceTest, ASequenceWithATargetIsKilledByItAndStopsWhenItDies) {
    Transform* a = Spawn();
    Transform* b = Spawn();
    Sequence killed = DOTween::Sequence().Append(DOMoveX(a, 1.f, 1.f)).SetTarget(a->gameObject());
    // Holds no tween, so only its own target can end it; the callback would otherwise fire on
    // frame 15.
    Sequence orphaned =
        DOTween::Sequence().AppendInterval(0.5f).AppendCallback(Record("callback")).SetTarget(b->gameObject());
    // The result counts the sequence alone, not the tween inside it, and the kill takes effect
    // before another frame.
    EXPECT_EQ(DOKill(a->gameObject()), 1);
    EXPECT_FALSE(killed.IsActive());
    Destroy(b->gameObject());
    world.StepFrames(30);
    EXPECT_FALSE(orphaned.IsActive());
    EXPECT_TRUE(log.empty());
}

}  // namespace

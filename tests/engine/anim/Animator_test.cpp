/*
 * Checks the animator's state machine: parameters, conditions, exit times, transitions with and
 * without duration, Play, speed, and what disabling or deactivating does. Nearly every test builds
 * a controller, gives it to an Animator through Make, sets parameters, steps the world and reads
 * the state's name and normalized time. Parameters take effect when a frame is stepped, while Play
 * changes the state at once. Normalized time counts passes, so 2.4 means two passes and 0.4 of the
 * third.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "support/World.h"

using engine::Animator;
using engine::GameObject;
using Builder = engine::AnimatorController::Builder;
using ControllerPtr = std::shared_ptr<const engine::AnimatorController>;

namespace {

// Serves as a tolerance where a time may be off by one frame.
constexpr float kFrame = test::World::kFrameSeconds;

// Stand and Move follow IsMove; the trigger Attack interrupts anything and plays out once.
ControllerPtr Combat() {
    // "Attack" names both a state and a trigger. The state has no loop and leaves at exit time 1,
    // that is after its full 0.6 s. It may not restart itself, so a trigger set while it plays
    // stays pending. Speed is used by no transition and is there for reading and writing
    // parameters.
    return Builder()
        .Bool("IsMove")
        .Trigger("Attack")
        .Float("Speed", 2.5f)
        .State("Stand", 1.f)
        .Loop()
        .State("Move", 0.5f)
        .Loop()
        .State("Attack", 0.6f)
        .Transition("Stand", "Move")
        .If("IsMove")
        .Transition("Move", "Stand")
        .IfNot("IsMove")
        .FromAnyState("Attack")
        .If("Attack")
        .CanTransitionToSelf(false)
        .Transition("Attack", "Stand")
        .ExitTime(1)
        .Build();
}

class AnimatorTest : public ::testing::Test {
protected:
    // May be called several times in one test: animator then points at the newest one, and
    // pointers kept from before should not be used.
    Animator* Make(ControllerPtr controller) {
        world.Build([&](engine::Scene&) {
            animator = GameObject::Create("model")->AddComponent<Animator>();
            animator->set_controller(std::move(controller));
        });
        return animator;
    }
    // Gives the source state while a transition with a duration is under way.
    std::string State() const { return animator->GetCurrentAnimatorStateInfo(0).name; }
    float Time() const { return animator->GetCurrentAnimatorStateInfo(0).normalizedTime; }

    test::World world;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, StartsInTheFirstStateWithTheParameterDefaults) {
    Make(Combat());
    // Read before any frame has been stepped, so the first state must be in place as soon as the
    // scene is built.
    EXPECT_EQ(State(), "Stand");
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 2.5f);
    EXPECT_FALSE(animator->GetBool("IsMove"));
    auto info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Stand"));
    EXPECT_TRUE(info.IsName("Base Layer.Stand"));
    EXPECT_FALSE(info.IsName("Move"));
    // The name after the layer has to match in full; a mere beginning of it is not enough.
    EXPECT_FALSE(info.IsName("Base Layer.Stan"));
    EXPECT_TRUE(info.loop);
    EXPECT_FLOAT_EQ(info.length, 1.f);
}

TEST_F(AnimatorTest, TriggerSwitchesOnceAndIsConsumed) {
    Make(Combat());
    world.StepFrames(1);
    animator->SetTrigger("Attack");
    // A pending trigger reads as true through GetBool, which is how the tests see whether it was
    // consumed.
    EXPECT_TRUE(animator->GetBool("Attack"));
    world.StepFrames(1);
    EXPECT_EQ(State(), "Attack");
    EXPECT_FALSE(animator->GetBool("Attack")) << "the transition consumed it";
    // Longer than the 0.6 s of Attack, so the exit time is reached and the state goes back to
    // Stand.
    world.Step(0.7f);
    EXPECT_EQ(State(), "Stand") << "played out to its exit time";
    world.Step(1.f);
    EXPECT_EQ(State(), "Stand") << "a consumed trigger does not fire again";
}

TEST_F(AnimatorTest, TriggerThatNoTransitionCanTakeWaitsUntilOneDoes) {
    Make(Combat());
    animator->SetTrigger("Attack");
    world.StepFrames(2);
    ASSERT_EQ(State(), "Attack");
    animator->SetTrigger("Attack");  // Attack may not restart itself
    // Attack has played a little over 0.4 s of its 0.6 s, so no transition can take the trigger
    // yet.
    world.Step(0.4f);
    EXPECT_EQ(State(), "Attack");
    EXPECT_TRUE(animator->GetBool("Attack"));
    world.Step(0.4f);  // back in Stand, where the trigger is taken at once
    EXPECT_EQ(State(), "Attack");
    EXPECT_FALSE(animator->GetBool("Attack"));

    // Lets the second Attack play out, so that the animator is back in Stand, where a trigger
    // would be taken at once if the reset did not clear it.
    world.Step(1.f);
    animator->SetTrigger("Attack");
    animator->ResetTrigger("Attack");
    world.StepFrames(3);
    EXPECT_EQ(State(), "Stand");
}

TEST_F(AnimatorTest, BoolSwitchesBackAndForth) {
    Make(Combat());
    animator->SetBool("IsMove", true);
    world.StepFrames(1);
    EXPECT_EQ(State(), "Move");
    world.StepFrames(5);
    EXPECT_EQ(State(), "Move") << "a bool stays set";
    animator->SetBool("IsMove", false);
    world.StepFrames(1);
    EXPECT_EQ(State(), "Stand");
}

// One row of the table below. Declare adds the parameters, condition completes the transition from
// A to B, and unmet and met set values on the running animator that must keep it in A and then
// move it to B.
struct ConditionCase {
    const char* label;
    std::function<void(Builder&)> declare;
    std::function<void(Builder&)> condition;
    std::function<void(Animator&)> unmet;
    std::function<void(Animator&)> met;
};

TEST_F(AnimatorTest, ConditionsOnEachKindOfParameter) {
    // The unmet values sit on the limit where there is one: Greater 0.5 must not hold at 0.5 but
    // must at 0.51, so the comparisons are strict. In the last row unmet sets only the bool and
    // met adds the int, so one condition out of two is shown not to be enough.
    const ConditionCase cases[] = {
        {"float greater", [](Builder& b) { b.Float("f"); }, [](Builder& b) { b.Greater("f", 0.5f); },
         [](Animator& a) { a.SetFloat("f", 0.5f); }, [](Animator& a) { a.SetFloat("f", 0.51f); }},
        {"float less", [](Builder& b) { b.Float("f", 1); }, [](Builder& b) { b.Less("f", 0.5f); },
         [](Animator& a) { a.SetFloat("f", 0.5f); }, [](Animator& a) { a.SetFloat("f", 0.49f); }},
        {"int equals", [](Builder& b) { b.Int("i"); }, [](Builder& b) { b.Equals("i", 2); },
         [](Animator& a) { a.SetInteger("i", 3); }, [](Animator& a) { a.SetInteger("i", 2); }},
        {"int not equals", [](Builder& b) { b.Int("i", 2); }, [](Builder& b) { b.NotEquals("i", 2); },
         [](Animator& a) { a.SetInteger("i", 2); }, [](Animator& a) { a.SetInteger("i", -2); }},
        {"int greater", [](Builder& b) { b.Int("i"); }, [](Builder& b) { b.Greater("i", 2); },
         [](Animator& a) { a.SetInteger("i", 2); }, [](Animator& a) { a.SetInteger("i", 3); }},
        {"int less", [](Builder& b) { b.Int("i", 5); }, [](Builder& b) { b.Less("i", 2); },
         [](Animator& a) { a.SetInteger("i", 2); }, [](Animator& a) { a.SetInteger("i", 1); }},
        {"bool if", [](Builder& b) { b.Bool("b"); }, [](Builder& b) { b.If("b"); },
         [](Animator& a) { a.SetBool("b", false); }, [](Animator& a) { a.SetBool("b", true); }},
        {"bool if not", [](Builder& b) { b.Bool("b", true); }, [](Builder& b) { b.IfNot("b"); },
         [](Animator& a) { a.SetBool("b", true); }, [](Animator& a) { a.SetBool("b", false); }},
        {"all conditions must hold", [](Builder& b) { b.Bool("b").Int("i"); },
         [](Builder& b) { b.If("b").Equals("i", 1); },
         [](Animator& a) { a.SetBool("b", true); },
         [](Animator& a) { a.SetInteger("i", 1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Builder b;
        c.declare(b);
        // The transition has to come last, because the condition added next applies to whatever
        // was declared just before it. The parameters come first so that the condition can find
        // them.
        b.State("A", 1.f).Loop().State("B", 1.f).Loop().Transition("A", "B");
        c.condition(b);
        Make(b.Build());
        c.unmet(*animator);
        world.StepFrames(2);
        EXPECT_EQ(State(), "A");
        c.met(*animator);
        world.StepFrames(1);
        EXPECT_EQ(State(), "B");
    }
}

TEST_F(AnimatorTest, ExitTimeOnAStateThatDoesNotLoop) {
    Make(Builder().State("Once", 1.f).State("Next", 1.f).Loop().Transition("Once", "Next").ExitTime(0.5f).Build());
    world.Step(0.4f);
    EXPECT_EQ(State(), "Once");
    // Four frames bring the time from 0.4 to 0.533, just beyond the exit point, so Next has had
    // next to no time to play.
    world.StepFrames(4);  // past 0.5 by a frame or two
    EXPECT_EQ(State(), "Next");
    EXPECT_LT(Time(), 0.05f) << "the destination starts from its beginning";
}

TEST_F(AnimatorTest, ExitTimeBelowOneOnALoopAppliesToEveryPass) {
    // A loop that may leave for "Next" from three quarters of each pass on.
    const auto loop = Builder()
                          .Bool("go")
                          .State("Loop", 1.f)
                          .Loop()
                          .State("Next", 1.f)
                          .Loop()
                          .Transition("Loop", "Next")
                          .ExitTime(0.75f)
                          .If("go")
                          .Build();
    Make(loop);
    // In the second pass the exit point is at 1.75. The bool is set at 1.2, the state still holds
    // at 1.6 and is left by 1.8. The exit point at 0.75 has gone by already and must not count for
    // this pass.
    world.Step(1.2f);
    animator->SetBool("go", true);  // early in the second pass
    world.Step(0.4f);
    EXPECT_EQ(State(), "Loop") << "waits for this pass's exit point";
    world.Step(0.2f);
    EXPECT_EQ(State(), "Next");

    // Met after the exit point: it may still leave before the pass ends.
    Make(loop);
    // Already beyond 0.75 but still in the first pass, so the condition alone decides and one
    // frame is enough.
    world.Step(0.85f);
    animator->SetBool("go", true);
    world.StepFrames(1);
    EXPECT_EQ(State(), "Next");
}

TEST_F(AnimatorTest, ExitTimeAboveOneCountsPasses) {
    Make(Builder().State("Loop", 1.f).Loop().State("Next", 1.f).Transition("Loop", "Next").ExitTime(2.5f).Build());
    // With 2.5 the state has to play two and a half passes: it stays at 2.4 and has left by 2.6.
    world.Step(2.4f);
    EXPECT_EQ(State(), "Loop");
    EXPECT_NEAR(Time(), 2.4f, kFrame) << "normalized time counts the passes";
    world.Step(0.2f);
    EXPECT_EQ(State(), "Next");
}

TEST_F(AnimatorTest, AnyStateComesFirstAndMayRestartItsStateOnlyWhenAllowed) {
    for (bool toSelf : {true, false}) {
        SCOPED_TRACE(toSelf ? "may restart" : "may not restart");
        // Both ways out wait for the same bool, and the one from Idle is declared first, so
        // declaration order alone would lead to Other.
        Make(Builder()
                 .Bool("hurt")
                 .State("Idle", 1.f)
                 .Loop()
                 .State("Hurt", 1.f)
                 .Loop()
                 .State("Other", 1.f)
                 .Transition("Idle", "Other")
                 .If("hurt")
                 .FromAnyState("Hurt")
                 .If("hurt")
                 .CanTransitionToSelf(toSelf)
                 .Build());
        animator->SetBool("hurt", true);
        world.StepFrames(1);
        EXPECT_EQ(State(), "Hurt") << "Any State beats the state's own transition";
        // The bool is still set. If restarting is allowed, the state is entered anew in every
        // frame and its time never grows; otherwise it simply plays on to about 0.5.
        world.Step(0.5f);
        EXPECT_EQ(State(), "Hurt");
        if (toSelf) EXPECT_LT(Time(), 0.01f) << "re-entered every frame while the bool holds";
        else EXPECT_NEAR(Time(), 0.5f, 0.05f);
    }
}

TEST_F(AnimatorTest, PlayJumpsToAStateByName) {
    Make(Combat());
    world.StepFrames(3);
    animator->Play("Move");
    EXPECT_EQ(State(), "Move") << "at once, before the next update";
    EXPECT_FLOAT_EQ(Time(), 0.f);
    // The third argument is normalized time: 0.5 of the 0.6 s clip leaves 0.3 s to play, so the
    // 0.4 s stepped below is enough to reach Stand.
    animator->Play("Attack", 0, 0.5f);
    EXPECT_EQ(State(), "Attack");
    EXPECT_FLOAT_EQ(Time(), 0.5f);
    animator->Play("Nowhere");
    // Stand exists but layer 1 does not, so this call must not change anything either.
    animator->Play("Stand", 1);
    EXPECT_EQ(State(), "Attack") << "unknown states and layers are ignored";
    world.Step(0.4f);
    EXPECT_EQ(State(), "Stand") << "played from the middle, it ends after half its length";
}

TEST_F(AnimatorTest, SpeedScalesTimeAndZeroFreezesIt) {
    Make(Builder().Trigger("go").State("Slow", 1.f).Loop().State("Fast", 1.f).Loop().Speed(2).FromAnyState("Fast").If("go").Build());
    world.Step(0.5f);
    EXPECT_NEAR(Time(), 0.5f, 0.01f);
    animator->speed = 0;
    world.Step(1.f);
    EXPECT_NEAR(Time(), 0.5f, 0.01f) << "frozen";
    // Speed 0 stops time but not the check of conditions; an exit time could not be reached this
    // way.
    animator->SetTrigger("go");
    world.StepFrames(1);
    EXPECT_EQ(State(), "Fast") << "transitions on parameters still happen while frozen";
    EXPECT_FLOAT_EQ(Time(), 0.f);
    animator->speed = 0.5f;
    // 0.5 times 2 gives one pass a second, so a second brings the time from 0 to 1.
    world.Step(1.f);
    EXPECT_NEAR(Time(), 1.f, 0.01f) << "animator speed 0.5 times state speed 2";
    // The length takes in the state's speed but not the animator's: 1 s / 2 = 0.5 s, although the
    // animator runs at half speed here.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 0.5f);

    animator->speed = 1;
    engine::Time::set_timeScale(0);
    world.Step(1.f);
    EXPECT_NEAR(Time(), 1.f, 0.01f) << "animators run on scaled time";
}

TEST_F(AnimatorTest, NormalizedTimeGrowsPastOneAlsoWithoutLooping) {
    Make(Builder().State("Once", 0.5f).Build());
    world.Step(1.f);
    EXPECT_EQ(State(), "Once");
    // One second in a half-second state is 2.0. The state has no way out, so it stays current and
    // its time is not held at 1.
    EXPECT_NEAR(Time(), 2.f, 0.01f);
}

TEST_F(AnimatorTest, TransitionWithDurationKeepsTheSourceCurrentMeanwhile) {
    Make(Builder()
             .Trigger("go")
             .State("A", 1.f)
             .Loop()
             .State("B", 2.f)
             .Loop()
             .Transition("A", "B")
             .If("go")
             .Duration(0.5f)
             .Build());
    animator->SetTrigger("go");
    // The trigger is taken in this frame, but with a duration of 0.5 A remains the current state
    // until the transition is over.
    world.StepFrames(1);
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_EQ(State(), "A");
    world.Step(0.4f);
    EXPECT_EQ(State(), "A");
    // About 0.6 s have passed since the transition began, more than its duration, so B is current
    // now.
    world.Step(0.2f);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_EQ(State(), "B");
    EXPECT_NEAR(Time(), 0.3f, 0.03f) << "B played during the transition: 0.6 s of its 2 s";

    animator->SetTrigger("go");
    // B has no transition of its own, so the animator is put back into A, where the pending
    // trigger can start another one.
    animator->Play("A");
    world.StepFrames(1);
    ASSERT_TRUE(animator->IsInTransition(0));
    animator->Play("A");
    EXPECT_FALSE(animator->IsInTransition(0)) << "Play ends a transition";
}

TEST_F(AnimatorTest, DeactivatingResetsWhileDisablingOnlyPauses) {
    Make(Combat());
    animator->SetBool("IsMove", true);
    // Differs from the default of 2.5, so that the reset below can be seen.
    animator->SetFloat("Speed", 9);
    world.Step(0.2f);
    ASSERT_EQ(State(), "Move");

    animator->set_enabled(false);
    const float paused = Time();
    // No time may pass for a disabled animator, and enabling it must not catch up on what it
    // missed.
    world.Step(0.5f);
    animator->set_enabled(true);
    EXPECT_EQ(State(), "Move");
    EXPECT_FLOAT_EQ(Time(), paused);

    animator->gameObject()->SetActive(false);
    world.StepFrames(1);
    animator->gameObject()->SetActive(true);
    // Read right after activation, without a frame in between: state, time and parameters are back
    // at their starting values by then.
    EXPECT_EQ(State(), "Stand");
    EXPECT_FLOAT_EQ(Time(), 0.f);
    EXPECT_FALSE(animator->GetBool("IsMove"));
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 2.5f);
}

TEST_F(AnimatorTest, UnknownOrMismatchedParametersAreIgnored) {
    Make(Combat());
    // Each call uses a setter of the wrong kind or an unknown name. None may convert a value or
    // throw, so the bool stays false and the float stays 2.5.
    animator->SetFloat("IsMove", 1);
    animator->SetInteger("Speed", 4);
    animator->SetTrigger("IsMove");
    animator->SetBool("Nope", true);
    EXPECT_FALSE(animator->GetBool("IsMove"));
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 2.5f);
    // Reading an unknown parameter gives 0.
    EXPECT_EQ(animator->GetInteger("Nope"), 0);
    world.StepFrames(2);
    EXPECT_EQ(State(), "Stand");
}

TEST_F(AnimatorTest, WithoutControllerEverythingReadsEmpty) {
    world.Build([&](engine::Scene&) { animator = GameObject::Create("bare")->AddComponent<Animator>(); });
    animator->SetBool("IsMove", true);
    animator->Play("Stand");
    world.StepFrames(2);
    EXPECT_EQ(State(), "");
    // The name reads as empty, yet there is no state, so even the empty name does not match.
    EXPECT_FALSE(animator->GetCurrentAnimatorStateInfo(0).IsName(""));
    EXPECT_FALSE(animator->GetBool("IsMove"));
}

// Sets the trigger in its own Update, as game code does.
struct Attacker : engine::Behaviour {
    // Has to be set before attack is, since Update uses it without a check.
    Animator* animator = nullptr;
    bool attack = false;
    void Update() override {
        if (attack) animator->SetTrigger("Attack");
        // Cleared every time, so one request sets the trigger once.
        attack = false;
    }
};

TEST_F(AnimatorTest, ParametersSetInUpdateActInTheSameFrame) {
    Attacker* attacker = nullptr;
    world.Build([&](engine::Scene&) {
        GameObject* o = GameObject::Create("unit");
        // Added before its attacker, so only the execution order puts it after.
        animator = o->AddComponent<Animator>();
        animator->set_controller(Combat());
        attacker = o->AddComponent<Attacker>();
        attacker->animator = animator;
    });
    world.StepFrames(1);
    // Set between frames and acted on in the next Update. The animator has to run after that
    // Update to be in Attack by the end of the same frame; running in the order the components
    // were added, it would be a frame late.
    attacker->attack = true;
    world.StepFrames(1);
    EXPECT_EQ(State(), "Attack");
    EXPECT_LT(Time(), 0.01f) << "entered at the end of this frame";
}

}  // namespace

// A state that stood still for many frames leaves on the first frame a parameter or the state
// lets one of its transitions hold, by whichever route the change came.
TEST_F(AnimatorTest, QuietStatesStillLeaveOnTheFrameAParameterOrTheStateChanges) {
    struct Case {
        const char* route;
        std::function<void(Animator&)> change;
        const char* expected;
    };
    // Each row starts in Move with IsMove still true. Setting the bool again therefore changes
    // nothing and Move stays. Playing Stand leads straight back to Move, since its way out holds
    // already. The last row swaps the whole controller and must move on from A to B in the first
    // frame.
    const Case cases[] = {
        {"a bool set", [](Animator& a) { a.SetBool("IsMove", true); }, "Move"},
        {"a trigger set", [](Animator& a) { a.SetTrigger("Attack"); }, "Attack"},
        {"a trigger set then reset", [](Animator& a) { a.SetTrigger("Attack"); a.ResetTrigger("Attack"); }, "Move"},
        {"a jump to a state whose way out already holds", [](Animator& a) { a.Play("Stand"); }, "Move"},
        {"a controller whose first state's way out holds at its defaults",
         [](Animator& a) {
             a.set_controller(Builder().Bool("Go", true).State("A", 1).State("B", 1).Transition("A", "B").If("Go").Build());
         },
         "B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.route);
        Make(Combat());
        animator->SetBool("IsMove", true);
        world.StepFrames(1);
        ASSERT_EQ(State(), "Move");
        // Long enough for the state to settle without any change, and Move loops without reaching
        // a way out.
        world.StepFrames(40);
        ASSERT_EQ(State(), "Move");
        c.change(*animator);
        world.StepFrames(1);
        EXPECT_EQ(State(), c.expected);
    }
    // Back and forth on one bool, a frame apart, after quiet stretches of every length.
    Make(Combat());
    // Starts with true because a new animator begins in Stand. The value flips on every round and
    // is then held for one to six frames, so each round needs a change of state in its first frame
    // and none after it.
    for (int quiet = 0; quiet < 6; ++quiet) {
        animator->SetBool("IsMove", quiet % 2 == 0);
        world.StepFrames(1 + quiet);
        EXPECT_EQ(State(), quiet % 2 == 0 ? "Move" : "Stand") << "after " << quiet;
    }
}

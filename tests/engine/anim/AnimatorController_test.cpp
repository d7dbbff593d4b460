/*
 * Checks what the controller builder produces and what it refuses. A builder is a chain in which
 * each modifier, such as Loop, If or Duration, applies to the state or transition declared just
 * before it, so the order of calls matters. One test reads back a finished controller, in which
 * states and parameters are referred to by index. The other two run tables of faulty declarations:
 * wrong values throw std::invalid_argument, and modifiers in the wrong place throw
 * std::logic_error.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "engine/anim/AnimatorController.h"

using engine::AnimatorController;
using Builder = engine::AnimatorController::Builder;

namespace {

// A valid start for the tables below, with one parameter of each kind and two states. B is
// declared last, so a modifier called straight on the result would apply to B.
Builder TwoStates() {
    Builder b;
    b.Bool("flag").Trigger("go").Float("speed").Int("count");
    b.State("A", 1.f).State("B", 1.f);
    return b;
}

TEST(AnimatorControllerTest, BuildsStatesTransitionsAndSortedEvents) {
    auto c = Builder()
                 .Bool("IsMove")
                 .Int("state", 3)
                 .State("Stand", 1.f)
                 .Loop()
                 .Event(0.75f, "late")
                 .Event(0.25f, "early")
                 .Event(0.75f, "late2")
                 .State("Move", 0.5f)
                 .Speed(2)
                 .Transition("Stand", "Move")
                 .If("IsMove")
                 .Duration(0.1f)
                 .FromAnyState("Stand")
                 .Equals("state", 1)
                 .CanTransitionToSelf(false)
                 .Build();

    ASSERT_EQ(c->states().size(), 2u);
    const auto& stand = c->states()[0];
    EXPECT_TRUE(stand.loop);
    ASSERT_EQ(stand.events.size(), 3u);
    // Events come out sorted by time, 0.25 before 0.75, though "early" was declared second.
    EXPECT_EQ(stand.events[0].functionName, "early");
    EXPECT_EQ(stand.events[1].functionName, "late") << "equal times keep their declaration order";
    EXPECT_EQ(stand.events[2].functionName, "late2");
    EXPECT_FLOAT_EQ(c->states()[1].speed, 2.f);

    ASSERT_EQ(stand.transitions.size(), 1u);
    // Destinations are indices in order of declaration: Stand is 0 and Move is 1.
    EXPECT_EQ(stand.transitions[0].destination, 1);
    EXPECT_FLOAT_EQ(stand.transitions[0].duration, 0.1f);
    ASSERT_EQ(stand.transitions[0].conditions.size(), 1u);
    EXPECT_EQ(stand.transitions[0].conditions[0].parameter, c->FindParameter("IsMove"));
    EXPECT_TRUE(c->states()[1].transitions.empty());

    // Kept in a list of their own and not copied into each state's transitions.
    ASSERT_EQ(c->anyStateTransitions().size(), 1u);
    EXPECT_EQ(c->anyStateTransitions()[0].destination, 0);
    EXPECT_FALSE(c->anyStateTransitions()[0].canTransitionToSelf);
    EXPECT_FLOAT_EQ(c->parameters()[c->FindParameter("state")].defaultValue, 3.f);
    // A missing name gives -1, so the result has to be checked before it is used as an index.
    EXPECT_EQ(c->FindState("Nope"), -1);
}

// One row of the tables below: the label names the row when it fails, and the function makes the
// faulty calls on the builder it is given.
struct BuildMistake {
    const char* label;
    std::function<void(Builder&)> declare;
};

TEST(AnimatorControllerTest, RejectsMistakesWhereTheSceneDeclaresThem) {
    // Each row is meant to hold a single mistake. The rows with an unknown state, for example,
    // still carry a valid condition, so that a missing condition cannot be what is refused.
    const BuildMistake mistakes[] = {
        {"unknown destination", [](Builder& b) { b.Transition("A", "C").If("flag"); }},
        {"unknown source", [](Builder& b) { b.Transition("C", "A").If("flag"); }},
        {"unknown parameter", [](Builder& b) { b.Transition("A", "B").If("nope"); }},
        {"IfNot on a trigger", [](Builder& b) { b.Transition("A", "B").IfNot("go"); }},
        {"Equals on a float", [](Builder& b) { b.Transition("A", "B").Equals("speed", 1); }},
        {"Greater on a bool", [](Builder& b) { b.Transition("A", "B").Greater("flag", 0); }},
        {"If on an int", [](Builder& b) { b.Transition("A", "B").If("count"); }},
        {"neither condition nor exit time", [](Builder& b) { b.Transition("A", "B"); }},
        {"any state without condition", [](Builder& b) { b.FromAnyState("B"); }},
        {"state declared twice", [](Builder& b) { b.State("A", 1.f); }},
        {"parameter declared twice", [](Builder& b) { b.Float("flag"); }},
        {"zero length", [](Builder& b) { b.State("C", 0.f); }},
        {"event after the end", [](Builder& b) { b.State("C", 1.f).Event(1.5f, "late"); }},
        {"event before the start", [](Builder& b) { b.State("C", 1.f).Event(-0.1f, "early"); }},
        {"negative speed", [](Builder& b) { b.State("C", 1.f).Speed(-1); }},
        {"negative duration", [](Builder& b) { b.Transition("A", "B").If("go").Duration(-1); }},
    };
    for (const auto& m : mistakes) {
        // A fresh builder for each row, since one that has thrown may hold half of a declaration.
        Builder b = TwoStates();
        // Declaring and building share one check, because some mistakes, such as a transition
        // without any condition, can only be known once the chain is complete.
        EXPECT_THROW(
            {
                m.declare(b);
                b.Build();
            },
            std::invalid_argument)
            << m.label;
    }
    EXPECT_THROW(Builder().Bool("x").Build(), std::invalid_argument) << "no states";
}

TEST(AnimatorControllerTest, ModifiersMustFollowWhatTheyModify) {
    // The first row makes its own empty builder, because the one passed in already has states that
    // Loop could apply to.
    const BuildMistake misplaced[] = {
        {"Loop before any state", [](Builder&) { Builder().Loop(); }},
        {"Loop after a transition", [](Builder& b) { b.Transition("A", "B").If("go").Loop(); }},
        {"If after a state", [](Builder& b) { b.State("C", 1.f).If("go"); }},
        {"exit time from Any State", [](Builder& b) { b.FromAnyState("B").ExitTime(1); }},
        {"self transition of a state transition", [](Builder& b) { b.Transition("A", "B").CanTransitionToSelf(true); }},
    };
    for (const auto& m : misplaced) {
        Builder b = TwoStates();
        // Build is not called here: the misplaced modifier itself has to throw.
        EXPECT_THROW(m.declare(b), std::logic_error) << m.label;
    }
}

}  // namespace

/*
 * Checks when events placed on animation clips fire, in what order, and which behaviours hear
 * them. The fixture puts an Animator and a Listener on one object; the Listener subscribes its
 * methods by event name in Awake and writes each call into the shared log. Tests step the world by
 * seconds or frames and then compare the log or count its entries. Event times are fractions of
 * the clip's length, so the same number means different seconds in clips of different length.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/SceneObjects.h"
#include "support/World.h"

using engine::AnimationEvents;
using engine::Animator;
using engine::GameObject;
using Builder = engine::AnimatorController::Builder;
using ControllerPtr = std::shared_ptr<const engine::AnimatorController>;
using Log = std::vector<std::string>;

namespace {

// Answers the clip events "Hit", "Enter", "a" and "b" by writing them down.
struct Listener : engine::Behaviour {
    // Not owned, and used without a null check by the handlers, so it must be set before the first
    // event fires.
    Log* log = nullptr;
    // Runs inside the handler, while events are still being sent, so a test can change the
    // animator at that moment.
    std::function<void()> onHit;
    void Awake() override {
        AnimationEvents::Subscribe(this, "Hit", &Listener::Hit);
        AnimationEvents::Subscribe(this, "Enter", &Listener::Enter);
        AnimationEvents::Subscribe(this, "a", &Listener::A);
        AnimationEvents::Subscribe(this, "b", &Listener::B);
    }
    void Hit() {
        log->push_back("Hit");
        if (onHit) onHit();
    }
    void Enter() { log->push_back("Enter"); }
    void A() { log->push_back("a"); }
    void B() { log->push_back("b"); }
};

class AnimationEventsTest : public ::testing::Test {
protected:
    // Animator and Listener share one object because events reach only behaviours on the
    // animator's own object. Awake does not touch the log, so it may be set after AddComponent.
    void Make(ControllerPtr controller) {
        world.Build([&](engine::Scene&) {
            GameObject* o = GameObject::Create("model");
            animator = o->AddComponent<Animator>();
            animator->set_controller(std::move(controller));
            listener = o->AddComponent<Listener>();
            listener->log = &log;
        });
    }
    int Count(const std::string& name) const { return static_cast<int>(std::count(log.begin(), log.end(), name)); }

    test::World world;
    Animator* animator = nullptr;
    Listener* listener = nullptr;
    Log log;
};

TEST_F(AnimationEventsTest, LoopingClipFiresOncePerPass) {
    Make(Builder().State("Walk", 1.f).Loop().Event(0.5f, "Hit").Build());
    world.Step(0.4f);
    EXPECT_EQ(Count("Hit"), 0);
    world.Step(0.2f);
    EXPECT_EQ(Count("Hit"), 1);
    world.Step(0.8f);  // 1.4 passes in all
    EXPECT_EQ(Count("Hit"), 1);
    // Goes from 1.4 to 3.4 passes and so crosses 1.5 and 2.5, which adds two calls to the one
    // before.
    world.Step(2.f);  // 3.4 passes
    EXPECT_EQ(Count("Hit"), 3);
}

TEST_F(AnimationEventsTest, ClipThatDoesNotLoopFiresOnceThoughItsTimeGoesOn) {
    Make(Builder().State("Shot", 1.f).Event(0.5f, "Hit").Event(1.f, "Enter").Build());
    // Three times the clip's length: a looping clip would have fired each event three times.
    world.Step(3.f);
    EXPECT_EQ(log, (Log{"Hit", "Enter"})) << "an event at 1 fires on reaching the end";
}

TEST_F(AnimationEventsTest, EventAtZeroFiresOnEnteringAState) {
    Make(Builder()
             .Trigger("Attack")
             .State("Idle", 1.f)
             .Loop()
             .Event(0, "Enter")
             .State("Attack", 1.f)
             .Event(0, "Hit")
             .FromAnyState("Attack")
             .If("Attack")
             .Build());
    world.StepFrames(1);
    EXPECT_EQ(log, (Log{"Enter"})) << "the first state is entered too";
    // Time reaches the start of the second pass, where the event at 0 is due again.
    world.Step(1.f);
    EXPECT_EQ(log, (Log{"Enter", "Enter"})) << "and each pass of a loop starts there";

    log.clear();
    animator->SetTrigger("Attack");
    world.StepFrames(1);
    EXPECT_EQ(log, (Log{"Hit"})) << "in the frame the transition is taken";
    // The trigger was used up by the transition, so Attack is not entered again and its event
    // stays at one call.
    world.StepFrames(3);
    EXPECT_EQ(log, (Log{"Hit"}));

    log.clear();
    animator->Play("Attack");
    world.StepFrames(1);
    EXPECT_EQ(log, (Log{"Hit"})) << "Play enters the state again";
}

TEST_F(AnimationEventsTest, EventsOfOneLongFrameFireInTimeOrder) {
    // One frame of 1/30 s plays 1.67 passes of this clip.
    Make(Builder().State("Buzz", 0.02f).Loop().Event(0.75f, "b").Event(0.25f, "a").Build());
    // The frame covers 0 to 1.67 passes: "a" at 0.25, "b" at 0.75, "a" again at 1.25. The next
    // "b", at 1.75, belongs to a later frame. The events were declared in the opposite order, so
    // declaration order would not pass.
    world.StepFrames(1);
    EXPECT_EQ(log, (Log{"a", "b", "a"}));
}

TEST_F(AnimationEventsTest, BothStatesOfATransitionFireInTimeOrder) {
    Make(Builder()
             .Trigger("go")
             .State("Fade", 1.f)
             .Loop()
             .Event(0.88f, "a")
             .State("Buzz", 0.1f)
             .Loop()
             .Event(0.4f, "b")
             .Transition("Fade", "Buzz")
             .If("go")
             .Duration(2)
             .Build());
    animator->SetTrigger("go");
    // The first frame takes the transition, so Buzz has played one frame less than Fade: 26 frames
    // put Fade at 26/30 = 0.867, 25 frames put Buzz at 0.833 s / 0.1 s = 8.33 passes.
    world.StepFrames(26);
    log.clear();
    // Fade goes from 0.867 to 0.9, Buzz from 8.33 to 8.67: its event falls earlier in the frame.
    world.StepFrames(1);
    // Buzz reaches 8.4 a fifth of the way through the frame, Fade reaches 0.88 two fifths through.
    // Going state by state, Fade first, would give "a" before "b".
    EXPECT_EQ(log, (Log{"b", "a"}));
}

TEST_F(AnimationEventsTest, EventsAtSpeedZeroWaitForTimeToMove) {
    Make(Builder().State("Walk", 1.f).Loop().Event(0.5f, "Hit").Build());
    world.Step(0.4f);
    animator->speed = 0;
    world.Step(1.f);
    EXPECT_EQ(Count("Hit"), 0);
    animator->speed = 1;
    // Time goes on from 0.4, where it was frozen, and passes 0.5 now.
    world.Step(0.2f);
    EXPECT_EQ(Count("Hit"), 1);
}

TEST_F(AnimationEventsTest, DestroyedBehaviourIsNotCalledAndDisabledOneIs) {
    Make(Builder().State("Walk", 0.5f).Loop().Event(0.5f, "Hit").Build());
    listener->set_enabled(false);
    // 0.6 s is 1.2 passes of the half-second clip, so only the event at 0.25 s has come.
    world.Step(0.6f);
    EXPECT_EQ(Count("Hit"), 1) << "events reach disabled behaviours, as a message would";

    engine::Destroy(listener);
    world.StepFrames(1);
    log.clear();
    // Four more passes go by with nobody left to call.
    world.Step(2.f);
    EXPECT_TRUE(log.empty());
}

TEST_F(AnimationEventsTest, OnlyTheAnimatorsOwnObjectHearsItsEvents) {
    Log otherLog;
    world.Build([&](engine::Scene&) {
        GameObject* model = GameObject::Create("model");
        animator = model->AddComponent<Animator>();
        animator->set_controller(Builder().State("Walk", 0.5f).Loop().Event(0.5f, "Hit").Build());
        // The listener sits on a child and the animator on its parent, so a call here would mean
        // that events travel down the hierarchy.
        GameObject* child = GameObject::Create("child", model);
        auto* elsewhere = child->AddComponent<Listener>();
        elsewhere->log = &otherLog;
    });
    world.Step(1.f);
    EXPECT_TRUE(otherLog.empty());
}

TEST_F(AnimationEventsTest, HandlerMayReplaceTheControllerWhileEventsAreSent) {
    // Both events fall in the first frame; the first handler drops the controller that owns the
    // second event's name.
    Make(Builder().State("Swap", 0.1f).Event(0.1f, "Hit").Event(0.2f, "Enter").Build());
    // The events fall at 0.01 s and 0.02 s, both within the first frame of 1/30 s. "Enter" must
    // still arrive after the swap, so sending may not depend on the old controller staying alive.
    listener->onHit = [&] { animator->set_controller(Builder().State("Calm", 1.f).Build()); };
    world.StepFrames(1);
    EXPECT_EQ(log, (Log{"Hit", "Enter"}));
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "Calm");
}

TEST_F(AnimationEventsTest, SendReportsHowManyHandlersRan) {
    Make(Builder().State("Idle", 1.f).Build());
    Log second;
    Listener* another = nullptr;
    {
        engine::Lifecycle::CreationScope scope;
        another = listener->gameObject()->AddComponent<Listener>();
        // Given its own log so that the two listeners' calls can be told apart.
        another->log = &second;
    }
    auto& receiver = AnimationEvents::Of(listener->gameObject());
    EXPECT_EQ(&receiver, listener->gameObject()->GetComponent<AnimationEvents>()) << "one receiver per object";
    // One call for each of the two listeners on the object; a name without subscribers counts 0
    // and is no error.
    EXPECT_EQ(receiver.Send("Hit"), 2);
    EXPECT_EQ(receiver.Send("Nobody"), 0);
    EXPECT_EQ(log, (Log{"Hit"}));
    EXPECT_EQ(second, (Log{"Hit"}));
}

}  // namespace

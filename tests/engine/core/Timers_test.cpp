/*
 * Arms named timers on behaviours, runs the world forward and checks which callbacks ran, in what
 * order and how often. The fixture gives two owners, a and b, one shared log, so order across
 * owners shows up as the order of its strings. Callbacks run only while the world is stepped, so
 * each test arms first, steps next and then compares. Two further behaviours cover arming from
 * inside a frame's update and member-function timers on a class with several bases.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneObjects.h"
#include "engine/core/Time.h"
#include "support/World.h"

using engine::GameObject;

namespace {

// Note writes through log without a check, so log has to be set before a callback that uses it can
// run.
struct Clockwork : engine::Behaviour {
    std::vector<std::string>* log = nullptr;
    void Note(const std::string& what) { log->push_back(what); }
};

class TimersTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Build([&](engine::Scene&) {
            a = GameObject::Create("a")->AddComponent<Clockwork>();
            b = GameObject::Create("b")->AddComponent<Clockwork>();
        });
        // Both owners get the address of the fixture's one vector, which is what lets a test see
        // ties between them.
        a->log = b->log = &log;
    }
    test::World world;
    std::vector<std::string> log;
    Clockwork* a = nullptr;
    Clockwork* b = nullptr;
};

TEST_F(TimersTest, FireInDueOrderWithTiesInRegistrationOrder) {
    a->Invoke("late", [&] { a->Note("a late"); }, 0.5f);
    // The two ties belong to different owners, so a queue kept per owner could not give the
    // expected order. b's timer was registered first and must fire first.
    b->Invoke("tie1", [&] { b->Note("b tie"); }, 0.2f);
    a->Invoke("tie2", [&] { a->Note("a tie"); }, 0.2f);
    a->Invoke("now", [&] { a->Note("a now"); }, 0.f);
    world.StepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a now"})) << "delay 0 fires in this frame's timer phase";
    world.Step(1.f);
    EXPECT_EQ(log, (std::vector<std::string>{"a now", "b tie", "a tie", "a late"}));
}

// Arms a timer from its Update, due at the very time of the frame it runs in.
struct ArmsFromUpdate : Clockwork {
    int armedInFrame = -1;
    int firedInFrame = -1;
    // The guard arms the timer once. Without it every frame would arm another one, and
    // firedInFrame would move on past armedInFrame.
    void Update() override {
        if (armedInFrame >= 0) return;
        armedInFrame = engine::Time::frameCount();
        Invoke("Now", [this] { firedInFrame = engine::Time::frameCount(); }, 0.f);
    }
};

TEST_F(TimersTest, ATimerDueExactlyNowFiresInThisFramesTimerPhase) {
    ArmsFromUpdate* armer = GameObject::Create("armer")->AddComponent<ArmsFromUpdate>();
    // Three frames leave room for a late call, so a timer that slips by one frame shows as an
    // unequal number and not merely as -1.
    world.StepFrames(3);
    ASSERT_GE(armer->armedInFrame, 0);
    EXPECT_EQ(armer->firedInFrame, armer->armedInFrame);
}

TEST_F(TimersTest, CancelAndQueryByNameTouchOnlyThatOwnersTimersOfThatName) {
    a->Invoke("Buff", [&] { a->Note("a buff 1"); }, 1.f);
    a->Invoke("Buff", [&] { a->Note("a buff 2"); }, 2.f);
    a->Invoke("Heal", [&] { a->Note("a heal"); }, 1.f);
    b->Invoke("Buff", [&] { b->Note("b buff"); }, 1.f);
    // One cancel drops both of a's "Buff" timers, though they are due at different times.
    a->CancelInvoke("Buff");
    EXPECT_FALSE(a->IsInvoking("Buff"));
    EXPECT_TRUE(a->IsInvoking("Heal"));
    EXPECT_TRUE(b->IsInvoking("Buff"));
    // Starts as true, so the false expected below can only come from the callback having run and
    // asked.
    bool pendingWhileItRuns = true;
    b->Invoke("Once", [&] { pendingWhileItRuns = b->IsInvoking("Once"); }, 0.5f);
    world.Step(3.f);
    // Both calls are due at 1 s, and "Heal" was armed before b's "Buff", so the heal comes first.
    EXPECT_EQ(log, (std::vector<std::string>{"a heal", "b buff"}));
    EXPECT_FALSE(pendingWhileItRuns) << "a single call is no longer pending once it runs";
    EXPECT_FALSE(a->IsInvoking());
    EXPECT_FALSE(b->IsInvoking());
}

TEST_F(TimersTest, RepeatingTimerStartsAfterItsDelayAndKeepsItsRate) {
    int calls = 0;
    a->InvokeRepeating("UpdateTime", [&] { ++calls; }, 0.f, 1.f);
    world.StepFrames(1);
    EXPECT_EQ(calls, 1);
    // The first call came at delay 0; three more seconds add the calls at 1, 2 and 3 s, which
    // makes 4.
    world.Step(3.f);
    EXPECT_EQ(calls, 4);
    EXPECT_TRUE(a->IsInvoking("UpdateTime"));
    a->CancelInvoke("UpdateTime");
    EXPECT_FALSE(a->IsInvoking("UpdateTime"));
    world.Step(2.f);
    EXPECT_EQ(calls, 4);
}

TEST_F(TimersTest, KeepRunningWhileDisabledOrInactiveAndDieWithTheBehaviour) {
    int calls = 0;
    a->InvokeRepeating("Tick", [&] { ++calls; }, 1.f, 1.f);
    a->set_enabled(false);
    // The first tick, due at 1 s, falls while the behaviour is disabled. The next step ends at 2.1
    // s, so the second falls while its object is inactive.
    world.Step(1.1f);
    a->gameObject()->SetActive(false);
    world.Step(1.f);
    EXPECT_EQ(calls, 2);
    engine::Destroy(a->gameObject());
    world.Step(3.f);
    EXPECT_EQ(calls, 2);
}

TEST_F(TimersTest, StandStillAtTimeScaleZeroAndCatchUpWhenFast) {
    int calls = 0;
    a->InvokeRepeating("Tick", [&] { ++calls; }, 1.f, 1.f);
    engine::Time::set_timeScale(0);
    // Step counts unscaled seconds: five of them pass here, yet game time stands still and no tick
    // comes due.
    world.Step(5.f);
    EXPECT_EQ(calls, 0);
    engine::Time::set_timeScale(8);
    world.Step(1.1f);  // 8.8 s of game time
    // One call for each whole second within 8.8 s, so no tick is lost when game time runs fast.
    EXPECT_EQ(calls, 8);
}

TEST_F(TimersTest, CancellingEverythingAndRearmingFromACallback) {
    int ticks = 0;
    // Ticks run at 0 and 0.25 s. The second cancels its own repeating timer from inside its call,
    // along with "Other", then arms "Again" for about 0.75 s. The new timer must survive the
    // cancel that came just before it.
    a->InvokeRepeating("Tick", [&] {
        if (++ticks == 2) {
            a->CancelInvoke();
            a->Invoke("Again", [&] { a->Note("again"); }, 0.5f);
        }
    }, 0.f, 0.25f);
    a->Invoke("Other", [&] { a->Note("other"); }, 5.f);
    world.Step(2.f);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"again"}));
    // "Other" is due at 5 s, beyond the 2 s stepped, so the log alone could not show that it was
    // cancelled. This check does.
    EXPECT_FALSE(a->IsInvoking());
}

// A behaviour that is not the first base of its class: a member timer must call it on the
// whole object, not on the behaviour's part of it.
struct Padding {
    virtual ~Padding() = default;
    // Stays zero, so Tick can use it as a marker: called on a wrongly adjusted pointer, pad[0]
    // would read memory that is not this array.
    int pad[6] = {};
};
struct LateBase : Padding, Clockwork {
    int calls = 0;
    void Tick() {
        ++calls;
        Note(pad[0] == 0 ? "tick" : "wrong object");
    }
};

TEST_F(TimersTest, MemberTimersCallTheirObjectOnceOrAtTheirRate) {
    LateBase* late = GameObject::Create("late")->AddComponent<LateBase>();
    late->log = &log;
    late->Invoke("Tick", &LateBase::Tick, 0.5f);
    late->InvokeRepeating("Repeat", &LateBase::Tick, 1.f, 1.f);
    world.Step(3.2f);
    EXPECT_EQ(late->calls, 4) << "once at 0.5 s, then at 1, 2 and 3 s";
    EXPECT_EQ(log, std::vector<std::string>(4, "tick"));
    EXPECT_FALSE(late->IsInvoking("Tick"));
    EXPECT_TRUE(late->IsInvoking("Repeat"));
}

// Emptied index lists are handed on to new owners and names; nothing of the old key may stay.
TEST_F(TimersTest, OwnersAndNamesStayApartWhenTheirIndexesAreReused) {
    // Once this timer has fired, neither owner a nor the name "First" has a pending timer, so the
    // next ones armed can take over their lists.
    a->Invoke("First", [&] { a->Note("a first"); }, 0.1f);
    world.Step(0.2f);
    ASSERT_FALSE(a->IsInvoking());
    b->Invoke("Second", [&] { b->Note("b second"); }, 1.f);
    a->Invoke("Third", [&] { a->Note("a third"); }, 2.f);
    EXPECT_FALSE(a->IsInvoking("First"));
    EXPECT_FALSE(b->IsInvoking("First"));
    EXPECT_FALSE(a->IsInvoking("Second"));
    EXPECT_TRUE(b->IsInvoking("Second"));
    EXPECT_TRUE(a->IsInvoking("Third"));
    // Cancels without a name, and must still leave a's "Third" pending.
    b->CancelInvoke();
    EXPECT_TRUE(a->IsInvoking());
    world.Step(3.f);
    EXPECT_EQ(log, (std::vector<std::string>{"a first", "a third"}));
    EXPECT_FALSE(a->IsInvoking());
    EXPECT_FALSE(b->IsInvoking());
}

// Cancelled timers leave entries behind in the due order; when they fill its room they are swept
// out mid-frame, and what is left still fires by due time, ties in registration order.
TEST_F(TimersTest, TimersReArmedOverAndOverInOneFrameKeepTheirOrder) {
    a->Invoke("first", [&] { a->Note("a first"); }, 0.1f);
    // Each round arms and cancels two timers, so 200 dead entries pile up around the one live
    // "first".
    for (int i = 0; i < 100; ++i) {
        b->Invoke("again", [&] { b->Note("b again"); }, 0.3f);
        b->CancelInvoke("again");
        a->Invoke("tie", [&] { a->Note("a tie"); }, 0.2f);
        a->CancelInvoke("tie");
    }
    b->Invoke("tie", [&] { b->Note("b tie"); }, 0.2f);
    a->Invoke("tie", [&] { a->Note("a tie"); }, 0.2f);
    // Registered last but due first, at 0.05 s, so it must overtake the entries already queued.
    b->Invoke("again", [&] { b->Note("b again"); }, 0.05f);
    world.Step(1.f);
    EXPECT_EQ(log, (std::vector<std::string>{"b again", "a first", "b tie", "a tie"}));
}

}  // namespace

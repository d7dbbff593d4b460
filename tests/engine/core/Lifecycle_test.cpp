/*
 * Pins when and in what order components receive their callbacks. A probe appends its label and
 * the callback's name to a log shared by the whole test, and comparing the entire log catches
 * extra calls as well as missing ones. The usual course is to build a scene, step frames, clear
 * the log, make one change and compare. The later tests turn to the list of per-frame updates,
 * where components leave, rejoin and are parked while the order of the rest must hold.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneObjects.h"
#include "engine/core/Transform.h"
#include "support/Probe.h"
#include "support/World.h"

using engine::GameObject;
using engine::Lifecycle;
using test::AddProbe;
using test::Log;
using test::Probe;

namespace {

// Runs after everything else in a creation pass, as the save cycle does.
class LateProbe : public Probe {
public:
    // A larger number runs later: the tests expect this class behind plain probes even where it
    // was added before them.
    static constexpr int executionOrder = 100;
};

// Overrides no per-frame callback, so it must never be visited per frame.
class Quiet : public engine::Behaviour {};

class LifecycleTest : public ::testing::Test {
protected:
    // The Update calls of one more frame, in order.
    Log UpdatesOfAFrame() {
        // Entries written by switching probes before the call are dropped here, and those from
        // other callbacks just below, so only the updates of this one frame remain.
        log.clear();
        world.StepFrames(1);
        std::erase_if(log, [](const std::string& line) { return !line.ends_with(":Update"); });
        return log;
    }

    Log log;  // outlives the world, whose teardown still writes to it
    test::World world;
};

TEST_F(LifecycleTest, SceneBuildRunsAwakeAndEnablePerObjectThenStartsNextFrame) {
    world.Build([&](engine::Scene&) {
        AddProbe(log, "a");
        AddProbe(log, "b");
        EXPECT_TRUE(log.empty()) << "nothing runs while the scene is being built";
    });
    // Each object is finished, Awake and then OnEnable, before the next one begins. Start comes a
    // frame later, and all of the starts run before the first update.
    EXPECT_EQ(log, (Log{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable"}));
    log.clear();
    world.StepFrames(1);
    EXPECT_EQ(log, (Log{"a:Start", "b:Start", "a:Update", "b:Update"}));
}

TEST_F(LifecycleTest, ExecutionOrderPutsALaterClassAfterEveryOtherCreationStep) {
    world.Build([&](engine::Scene&) {
        auto* late = GameObject::Create("late")->AddComponent<LateProbe>();
        // Setting the log after AddComponent is early enough here, because Awake waits until the
        // build function has returned.
        late->log = &log;
        late->label = "late";
        AddProbe(log, "a");
        AddProbe(log, "b");
    });
    EXPECT_EQ(log, (Log{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable", "late:Awake", "late:OnEnable"}));
}

TEST_F(LifecycleTest, ComponentOnInactiveObjectWaitsUntilFirstActivation) {
    Probe* p = nullptr;
    world.Build([&](engine::Scene&) {
        p = AddProbe(log, "p");
        p->gameObject()->SetActive(false);
    });
    world.StepFrames(2);
    EXPECT_TRUE(log.empty());
    // Activation runs the waiting Awake and OnEnable inside this call, with no frame in between;
    // only Start is left for the next frame.
    p->gameObject()->SetActive(true);
    EXPECT_EQ(log, (Log{"p:Awake", "p:OnEnable"}));
    world.StepFrames(1);
    EXPECT_EQ(log, (Log{"p:Awake", "p:OnEnable", "p:Start", "p:Update"}));
}

TEST_F(LifecycleTest, DisabledBehaviourAwakesButStartsOnlyOnceEnabled) {
    Probe* p = nullptr;
    world.Build([&](engine::Scene&) {
        p = AddProbe(log, "p");
        p->set_enabled(false);
    });
    world.StepFrames(2);
    // Being disabled holds back OnEnable and Start but not Awake, which depends on the object
    // being active.
    EXPECT_EQ(log, (Log{"p:Awake"}));
    p->set_enabled(true);
    world.StepFrames(1);
    // Switching off and on after the first Start gives OnDisable and OnEnable again but no second
    // Start.
    p->set_enabled(false);
    p->set_enabled(true);
    world.StepFrames(1);
    EXPECT_EQ(log, (Log{"p:Awake", "p:OnEnable", "p:Start", "p:Update", "p:OnDisable", "p:OnEnable", "p:Update"}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesOnlyWhatWasLive) {
    Probe *parent = nullptr, *child = nullptr, *off = nullptr;
    world.Build([&](engine::Scene&) {
        parent = AddProbe(log, "parent");
        child = AddProbe(log, "child", parent->gameObject());
        off = AddProbe(log, "off", parent->gameObject());
        // Disabled on its own, so it was never live and must appear neither when the parent goes
        // nor when it returns.
        off->set_enabled(false);
    });
    world.StepFrames(1);
    log.clear();
    parent->gameObject()->SetActive(false);
    EXPECT_EQ(log, (Log{"parent:OnDisable", "child:OnDisable"}));
    EXPECT_FALSE(child->gameObject()->activeInHierarchy());
    EXPECT_TRUE(child->gameObject()->activeSelf());
    log.clear();
    world.StepFrames(1);
    EXPECT_TRUE(log.empty()) << "inactive objects get no Update";
    parent->gameObject()->SetActive(true);
    EXPECT_EQ(log, (Log{"parent:OnEnable", "child:OnEnable"}));
}

TEST_F(LifecycleTest, ChildDeactivatedOnItsOwnStaysOffWhenParentReturns) {
    Probe *parent = nullptr, *child = nullptr;
    world.Build([&](engine::Scene&) {
        parent = AddProbe(log, "parent");
        child = AddProbe(log, "child", parent->gameObject());
    });
    // The child's own flag stays off through the parent's switches, so when the parent returns it
    // gets no OnEnable.
    child->gameObject()->SetActive(false);
    parent->gameObject()->SetActive(false);
    log.clear();
    parent->gameObject()->SetActive(true);
    EXPECT_EQ(log, (Log{"parent:OnEnable"}));
    EXPECT_FALSE(child->gameObject()->activeInHierarchy());
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameParentsFirst) {
    Probe *parent = nullptr, *child = nullptr;
    world.Build([&](engine::Scene&) {
        parent = AddProbe(log, "parent");
        child = AddProbe(log, "child", parent->gameObject());
    });
    world.StepFrames(1);
    log.clear();
    // A Ref turns false once its object is destroyed, so it can be tested afterwards, where the
    // raw pointer could not be used.
    engine::Ref<Probe> childRef(child);
    engine::Destroy(parent->gameObject());
    EXPECT_TRUE(childRef) << "still alive until the frame ends";
    EXPECT_TRUE(log.empty());
    world.StepFrames(1);
    // Both still get the update of the frame they die in. Then each one goes through OnDisable and
    // OnDestroy as a pair, the parent's pair before the child's.
    EXPECT_EQ(log, (Log{"parent:Update", "child:Update", "parent:OnDisable", "parent:OnDestroy", "child:OnDisable",
                        "child:OnDestroy"}));
    EXPECT_FALSE(childRef);
}

TEST_F(LifecycleTest, DestroyingAnInactiveOrDisabledComponentSkipsOnDisable) {
    Probe *inactive = nullptr, *disabled = nullptr, *never = nullptr;
    world.Build([&](engine::Scene&) {
        inactive = AddProbe(log, "inactive");
        disabled = AddProbe(log, "disabled");
        disabled->set_enabled(false);
        never = AddProbe(log, "never");
        never->gameObject()->SetActive(false);
    });
    // Its OnDisable happens here and is cleared from the log, so the destruction must not report
    // it again. The probe that was off during the build never awoke, and therefore has nothing to
    // undo.
    inactive->gameObject()->SetActive(false);
    log.clear();
    engine::Destroy(inactive->gameObject());
    engine::Destroy(disabled);
    engine::Destroy(never->gameObject());
    world.StepFrames(1);
    EXPECT_EQ(log, (Log{"inactive:OnDestroy", "disabled:OnDestroy"})) << "an object never awoken gets no OnDestroy";
}

class Spawner : public engine::Behaviour {
public:
    Log* log = nullptr;
    bool spawned = false;
    void Update() override {
        // Keeps later frames from spawning more, so the log shows the life of a single object.
        if (spawned) return;
        spawned = true;
        Probe* p = AddProbe(*log, "spawned");
        // Created outside any scope: awake and enabled at once.
        log->push_back(p->label + " made");
    }
};

TEST_F(LifecycleTest, ObjectMadeDuringUpdateStartsNextFrameBeforeItsFirstUpdate) {
    world.Build([&](engine::Scene&) { GameObject::Create("spawner")->AddComponent<Spawner>()->log = &log; });
    world.StepFrames(1);
    // "spawned made" comes after both callbacks, which shows that they ran inside AddProbe. The
    // frame that made the object gives it neither Start nor Update.
    EXPECT_EQ(log, (Log{"spawned:Awake", "spawned:OnEnable", "spawned made"}));
    world.StepFrames(1);
    EXPECT_EQ(log, (Log{"spawned:Awake", "spawned:OnEnable", "spawned made", "spawned:Start", "spawned:Update"}));
}

class Destroyer : public engine::Behaviour {
public:
    std::vector<engine::Ref<GameObject>> victims;
    // The victims were added after this component, so at this moment the pass still has their
    // updates ahead of it, and the list has to survive the requests.
    void Update() override {
        for (auto& v : victims) engine::Destroy(v.get());
        engine::Destroy(gameObject());
    }
};

TEST_F(LifecycleTest, DestroyingOthersAndItselfDuringUpdateIsSafe) {
    std::vector<Probe*> probes;
    world.Build([&](engine::Scene&) {
        auto* d = GameObject::Create("destroyer")->AddComponent<Destroyer>();
        for (int i = 0; i < 5; ++i) probes.push_back(AddProbe(log, "p" + std::to_string(i)));
        for (Probe* p : probes) d->victims.emplace_back(p->gameObject());
    });
    world.StepFrames(2);
    EXPECT_EQ(world.engine().scenes().activeScene().rootCount(), 0);
    // The second frame must not destroy anything again, so one entry is expected and not merely
    // some.
    EXPECT_EQ(std::count(log.begin(), log.end(), "p3:OnDestroy"), 1);
}

// Destroys its own object while it awakes, as a duplicate manager does.
class SelfDestroyer : public Probe {
public:
    void Awake() override {
        // The base call comes first so that Awake is logged before the request to destroy.
        Probe::Awake();
        engine::Destroy(gameObject());
    }
};

TEST_F(LifecycleTest, AnObjectWaitingForDestructionLivesOnUntilTheFrameEnds) {
    world.Build([&](engine::Scene&) {
        // Holds callbacks back until it closes, so log and label are set by the time Awake runs.
        // OnEnable still follows Awake in the expected log, because a request to destroy does not
        // interrupt the creation steps.
        engine::Lifecycle::CreationScope scope;
        auto* p = GameObject::Create("dup")->AddComponent<SelfDestroyer>();
        p->log = &log;
        p->label = "dup";
    });
    EXPECT_EQ(log, (Log{"dup:Awake", "dup:OnEnable"}));
    world.StepFrames(2);
    EXPECT_EQ(log, (Log{"dup:Awake", "dup:OnEnable", "dup:OnDisable", "dup:OnDestroy"}))
        << "destroyed at the end of the frame it was built in, before any Start";
}

// Makes newcomers during its first Update, then lets the test act on them later in the frame.
class Newcomers : public engine::Behaviour {
public:
    std::function<void()> onUpdate;
    std::function<void()> onLateUpdate;
    void Update() override {
        // The slot is emptied before the call, so the action runs once. It may also store a new
        // action for a later frame without overwriting the one that is running.
        if (onUpdate) std::exchange(onUpdate, nullptr)();
    }
    void LateUpdate() override {
        if (onLateUpdate) std::exchange(onLateUpdate, nullptr)();
    }
};

TEST_F(LifecycleTest, ANewcomerSwitchedOffBeforeItsStartDoesNotStartUntilItIsBackOn) {
    // Each way of switching a component off between its OnEnable and its Start.
    const std::vector<std::pair<const char*, void (*)(Probe&, bool)>> ways = {
        {"behaviour disabled", [](Probe& p, bool on) { p.set_enabled(on); }},
        {"object deactivated", [](Probe& p, bool on) { p.gameObject()->SetActive(on); }},
    };
    for (const auto& [way, switchTo] : ways) {
        SCOPED_TRACE(way);
        Newcomers* newcomers = nullptr;
        world.Build([&](engine::Scene&) { newcomers = GameObject::Create("newcomers")->AddComponent<Newcomers>(); });
        world.StepFrames(1);
        // Cleared after the build and its first frame, so nothing written before this point counts
        // toward the current way of switching.
        log.clear();
        Probe* p = nullptr;
        newcomers->onUpdate = [&] { p = AddProbe(log, "p"); };
        // Within one frame, LateUpdate comes after the Update that made p and before the Start due
        // in the next frame, which is exactly the gap to be tested.
        newcomers->onLateUpdate = [&] { switchTo(*p, false); };
        // Three frames, so that a start put off by only one or two would still be noticed.
        world.StepFrames(3);
        EXPECT_EQ(log, (Log{"p:Awake", "p:OnEnable", "p:OnDisable"}));
        switchTo(*p, true);
        world.StepFrames(1);
        EXPECT_EQ(log, (Log{"p:Awake", "p:OnEnable", "p:OnDisable", "p:OnEnable", "p:Start", "p:Update"}));
    }
}

// Deactivates its own object while it awakes, as a screen that starts hidden does.
class SelfHider : public Probe {
public:
    void Awake() override {
        Probe::Awake();
        gameObject()->SetActive(false);
    }
};

TEST_F(LifecycleTest, AnObjectDeactivatedByItsOwnCreationStepGetsNoEnable) {
    GameObject* o = nullptr;
    world.Build([&](engine::Scene&) {
        o = GameObject::Create("screen");
        auto* hider = o->AddComponent<SelfHider>();
        hider->log = &log;
        hider->label = "hider";
        // Added after the hider on the same object. Since the hider switches the object off during
        // its own Awake, this component has not awoken by the time the object is hidden.
        auto* next = o->AddComponent<Probe>();
        next->log = &log;
        next->label = "next";
    });
    world.StepFrames(2);
    EXPECT_EQ(log, (Log{"hider:Awake"})) << "the next component waits for the object to be shown";
    o->SetActive(true);
    world.StepFrames(1);
    // On being shown, the hider gets only the OnEnable it missed, without a second Awake, while
    // the other component goes through both steps. After that they start and update side by side.
    EXPECT_EQ(log, (Log{"hider:Awake", "hider:OnEnable", "next:Awake", "next:OnEnable", "hider:Start", "next:Start",
                        "hider:Update", "next:Update"}));
}

TEST_F(LifecycleTest, StartsRunInExecutionOrderEvenWithAGoneNewcomerAmongThem) {
    Newcomers* newcomers = nullptr;
    world.Build([&](engine::Scene&) { newcomers = GameObject::Create("newcomers")->AddComponent<Newcomers>(); });
    world.StepFrames(1);
    newcomers->onUpdate = [&] {
        AddProbe(log, "early");
        {
            // The inner scope ends before "gone" is made, so late awakes with its log and label
            // set and still comes second in order of creation.
            Lifecycle::CreationScope scope;
            auto* late = GameObject::Create("late")->AddComponent<LateProbe>();
            late->log = &log;
            late->label = "late";
        }
        engine::Destroy(AddProbe(log, "gone")->gameObject());
        AddProbe(log, "second");
    };
    world.StepFrames(1);
    log.clear();
    world.StepFrames(1);
    // late was made before second but starts after it because of its execution order, and its
    // updates follow in the same order. "gone" was destroyed at the end of the frame it was made
    // in and leaves no trace in the starts.
    EXPECT_EQ(log, (Log{"early:Start", "second:Start", "late:Start", "early:Update", "second:Update", "late:Update"}));
}

struct Wired : engine::Behaviour {
    // -1 means that Awake has not run, which keeps that case apart from an Awake that saw the
    // default value of 0.
    int valueSeenInAwake = -1;
    int value = 0;
    void Awake() override { valueSeenInAwake = value; }
};

TEST_F(LifecycleTest, PrefabBuilderWiresFieldsBeforeAwake) {
    engine::Prefab prefab("Coin", [](GameObject& root) {
        root.AddComponent<Wired>()->value = 7;
        GameObject::Create("Shine", &root);
    });
    GameObject* copy = nullptr;
    world.Build([&](engine::Scene&) {});
    copy = engine::Instantiate(prefab);
    EXPECT_EQ(copy->name(), "Coin(Clone)");
    // The builder assigns 7 right after AddComponent, so seeing 7 here means that Awake waited for
    // the whole builder to finish.
    EXPECT_EQ(copy->GetComponent<Wired>()->valueSeenInAwake, 7);
    EXPECT_NE(copy->Find("Shine"), nullptr);

    GameObject* second = engine::Instantiate(*copy);
    // The suffix is added to the name of the object being copied, so it piles up with each
    // generation.
    EXPECT_EQ(second->name(), "Coin(Clone)(Clone)");
    EXPECT_EQ(second->GetComponent<Wired>()->valueSeenInAwake, 7) << "a live copy rebuilds its template";
}

TEST_F(LifecycleTest, RuntimeAddComponentAwakesAtOnce) {
    world.Build([&](engine::Scene&) {});
    GameObject* o = GameObject::Create("o");
    Wired* w = o->AddComponent<Wired>();
    // Outside a build or scope there is no waiting: Awake has already run when AddComponent
    // returns, so a field assigned afterwards would come too late for it.
    EXPECT_EQ(w->valueSeenInAwake, 0);
}

// Components leaving an update list leave holes, swept away later; a sweep must keep the order in
// which the rest were enabled and the place each one is found at when it leaves in turn.
TEST_F(LifecycleTest, UpdatesKeepTheOrderOfEnablingThroughLeavesAndSweeps) {
    struct Step {
        std::vector<std::pair<int, bool>> switches;  // probe, enabled
        std::vector<int> updates;
    };
    // The steps build on each other. After the first, 0, 1 and 2 remain; in the second, 5 and 3
    // join at the end in the order they were enabled while 1 leaves, which gives 0, 2, 5, 3. A
    // probe that comes back never regains its old place.
    const std::vector<Step> steps = {
        {{{6, false}, {7, false}, {5, false}, {4, false}, {3, false}}, {0, 1, 2}},  // holes at the end
        {{{5, true}, {3, true}, {1, false}}, {0, 2, 5, 3}},                        // one hole, no sweep
        {{{2, false}, {0, false}}, {5, 3}},                                         // holes before it
        {{{7, true}, {5, false}}, {3, 7}},
        {{{3, false}, {0, true}}, {7, 0}},  // swept as 0 joins: 7 moves to the front
        {{{7, false}, {1, true}}, {0, 1}},  // and leaves from there
    };
    std::vector<Probe*> probes;
    world.Build([&](engine::Scene&) {
        for (int i = 0; i < 8; ++i) probes.push_back(AddProbe(log, std::to_string(i)));
    });
    world.StepFrames(1);
    for (std::size_t s = 0; s < steps.size(); ++s) {
        for (auto [probe, on] : steps[s].switches) probes[static_cast<std::size_t>(probe)]->set_enabled(on);
        Log expected;
        for (int probe : steps[s].updates) expected.push_back(std::to_string(probe) + ":Update");
        EXPECT_EQ(UpdatesOfAFrame(), expected) << "step " << s;
    }
}

// A parked update keeps its place among the others: resumed, it runs where it ran before, while
// disabling ends the parking and an enabled one joins at the end as usual.
TEST_F(LifecycleTest, ParkedUpdatesArePassedOverAndResumeInTheirOwnPlace) {
    // Two separate switches: kOff and kOn enable the component and thereby decide its place, while
    // kPark and kResume only decide whether its turn is skipped.
    enum Switch { kPark, kResume, kOff, kOn };
    struct Step {
        std::vector<std::pair<int, Switch>> switches;
        std::vector<int> updates;
    };
    // The order carries over from step to step. Once 1 has been switched off and on it stands
    // behind 4, and after 4 and then 2 do the same the list reads 0, 3, 1, 4, 2. The last step
    // parks 2 at its end, which leaves 0, 3, 1, 4.
    const std::vector<Step> steps = {
        {{{1, kPark}, {3, kPark}}, {0, 2, 4}},
        {{{3, kResume}}, {0, 2, 3, 4}},                        // back in its place, not at the end
        {{{1, kOff}, {1, kOn}}, {0, 2, 3, 4, 1}},              // disabled while parked: unparked
        {{{4, kPark}, {4, kOff}, {4, kOn}}, {0, 2, 3, 1, 4}},  // the same at the end of the list
        {{{2, kOff}, {2, kPark}, {2, kOn}}, {0, 3, 1, 4, 2}},  // parking one that is off: nothing
        {{{0, kPark}, {2, kPark}, {0, kResume}}, {0, 3, 1, 4}},
    };
    std::vector<Probe*> probes;
    world.Build([&](engine::Scene&) {
        for (int i = 0; i < 5; ++i) probes.push_back(AddProbe(log, std::to_string(i)));
    });
    world.StepFrames(1);
    Lifecycle& lifecycle = world.engine().lifecycle();
    for (std::size_t s = 0; s < steps.size(); ++s) {
        for (auto [index, what] : steps[s].switches) {
            Probe* probe = probes[static_cast<std::size_t>(index)];
            if (what == kPark || what == kResume) lifecycle.ParkUpdate(probe, what == kPark);
            else probe->set_enabled(what == kOn);
        }
        Log expected;
        for (int probe : steps[s].updates) expected.push_back(std::to_string(probe) + ":Update");
        EXPECT_EQ(UpdatesOfAFrame(), expected) << "step " << s;
    }
}

// Parks or resumes others from its own Update, once.
class Parker : public engine::Behaviour {
public:
    std::function<void()> act;
    void Update() override {
        if (act) std::exchange(act, nullptr)();
    }
};

// Parking during a pass holds from the next entry the pass reaches, and one that joined during
// the pass stays parked when it takes its place.
TEST_F(LifecycleTest, ParkingDuringAPassCountsWhenThePassReachesTheEntry) {
    Probe* before = nullptr;
    Parker* parker = nullptr;
    Probe* after = nullptr;
    Probe* newcomer = nullptr;
    world.Build([&](engine::Scene&) {
        before = AddProbe(log, "before");
        parker = GameObject::Create("parker")->AddComponent<Parker>();
        after = AddProbe(log, "after");
        newcomer = AddProbe(log, "newcomer");
    });
    world.StepFrames(1);
    // Taken off the list beforehand, so that enabling it from inside a pass makes it join while
    // that pass is running.
    newcomer->set_enabled(false);
    Lifecycle& lifecycle = world.engine().lifecycle();
    parker->act = [&] {
        lifecycle.ParkUpdate(before, true);  // already called in this pass
        lifecycle.ParkUpdate(after, true);
        newcomer->set_enabled(true);
        lifecycle.ParkUpdate(newcomer, true);
    };
    EXPECT_EQ(UpdatesOfAFrame(), (Log{"before:Update"}));
    // Both neighbours and the newcomer are parked now. The parker still runs but writes nothing to
    // the log.
    EXPECT_EQ(UpdatesOfAFrame(), Log{});
    // Both resumed probes stand behind the parker in the list, so they run in the same pass that
    // resumes them; "before" stays parked.
    parker->act = [&] {
        lifecycle.ParkUpdate(after, false);
        lifecycle.ParkUpdate(newcomer, false);
    };
    EXPECT_EQ(UpdatesOfAFrame(), (Log{"after:Update", "newcomer:Update"}));
}

// Long lists, with parked entries, holes and sweeps on both sides of each run of 64 entries.
TEST_F(LifecycleTest, ParkingLeavingAndSweepingAcrossALongListKeepTheOrder) {
    enum Switch { kPark, kResume, kOff, kOn };
    struct Step {
        Switch what;
        std::vector<int> probes;
        // A -1 needs a real number on both sides: 1, -1, 62 means 1 to 62 without a gap.
        std::vector<int> updates;  // in order; -1 stands for every probe from the previous one to the next
    };
    const int kProbes = 200;
    // The first step parks on both sides of the edges at 64 and 128 and at both ends of the list.
    // The third resumes all but 63 and 199 of those parked so far. Later 199 is switched off and
    // on, which unparks it and puts it behind 197, with 100 after it. The expected lists describe
    // the state after all the steps up to that point.
    const std::vector<Step> steps = {
        {kPark, {0, 63, 64, 127, 128, 199}, {1, -1, 62, 65, -1, 126, 129, -1, 198}},
        {kPark, {65, 90, 126}, {1, -1, 62, 66, -1, 89, 91, -1, 125, 129, -1, 198}},
        {kResume, {0, 64, 65, 90, 126, 127, 128}, {0, -1, 62, 64, -1, 198}},
        {kOff, {198, 199, 100, 150}, {0, -1, 62, 64, -1, 99, 101, -1, 149, 151, -1, 197}},
        {kOn, {199, 100}, {0, -1, 62, 64, -1, 99, 101, -1, 149, 151, -1, 197, 199, 100}},
        {kPark, {199, 70}, {0, -1, 62, 64, -1, 69, 71, -1, 99, 101, -1, 149, 151, -1, 197, 100}},
        {kOff, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {0, 11, -1, 62, 64, -1, 69, 71, -1, 99, 101, -1, 149, 151, -1, 197, 100}},
    };
    std::vector<Probe*> probes;
    world.Build([&](engine::Scene&) {
        for (int i = 0; i < kProbes; ++i) probes.push_back(AddProbe(log, std::to_string(i)));
    });
    world.StepFrames(1);
    // Applies the switches and spells out the expected log, but steps no frame; the caller does
    // that and compares.
    auto run = [&](const Step& step) {
        Lifecycle& lifecycle = world.engine().lifecycle();
        for (int index : step.probes) {
            Probe* probe = probes[static_cast<std::size_t>(index)];
            if (step.what == kPark || step.what == kResume) lifecycle.ParkUpdate(probe, step.what == kPark);
            else probe->set_enabled(step.what == kOn);
        }
        Log expected;
        for (std::size_t i = 0; i < step.updates.size(); ++i) {
            if (step.updates[i] >= 0) {
                expected.push_back(std::to_string(step.updates[i]) + ":Update");
                continue;
            }
            // Fills in only the numbers strictly between the neighbours, which have entries of
            // their own.
            for (int p = step.updates[i - 1] + 1; p < step.updates[i + 1]; ++p) expected.push_back(std::to_string(p) + ":Update");
        }
        return expected;
    };
    for (std::size_t s = 0; s < steps.size(); ++s) {
        const Log expected = run(steps[s]);
        EXPECT_EQ(UpdatesOfAFrame(), expected) << "step " << s;
    }
    // Most of the list leaves: the next pass sweeps the rest together, parked ones included, and
    // the parked ones come back in their new places.
    for (int i = 11; i < 190; ++i)
        if (i != 64 && i != 70 && i != 100) probes[static_cast<std::size_t>(i)]->set_enabled(false);
    // 70 and 199 are still in the list but parked, so they are missing here. 100 comes last
    // because it was enabled again after the others.
    EXPECT_EQ(UpdatesOfAFrame(), (Log{"0:Update", "64:Update", "190:Update", "191:Update", "192:Update", "193:Update",
                                      "194:Update", "195:Update", "196:Update", "197:Update", "100:Update"}));
    // Called for its switches alone: with no updates given, the expected log it returns is empty.
    EXPECT_EQ(run({kResume, {70, 199}, {}}), Log{});
    // 70 returns between 64 and 190, and 199 between 197 and 100, so parked entries kept their
    // places relative to the others while the list shrank around them.
    EXPECT_EQ(UpdatesOfAFrame(), (Log{"0:Update", "64:Update", "70:Update", "190:Update", "191:Update", "192:Update",
                                      "193:Update", "194:Update", "195:Update", "196:Update", "197:Update", "199:Update",
                                      "100:Update"}));
}

TEST_F(LifecycleTest, ClassesWithoutPerFrameCallbacksAreNeverVisited) {
    EXPECT_EQ(engine::detail::CallbacksOf<Quiet>(), 0u);
    EXPECT_EQ(engine::detail::CallbacksOf<Probe>(), 1u);
    // LateProbe declares no callback of its own, so looking only at the members of the class
    // itself would miss the Update it gets from Probe.
    EXPECT_EQ(engine::detail::CallbacksOf<LateProbe>(), 1u) << "an inherited override still counts";
}

}  // namespace

/*
 * Runs coroutines on a Runner and reads their progress from its log. Each routine writes a line
 * after a wait ends, so the log shows which waits have passed while the world is stepped by chosen
 * amounts of time. The tests cover the kinds of wait, nesting, and the ways a routine ends early:
 * deactivating or destroying its owner, or stopping it by its handle.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObjects.h"
#include "engine/core/Time.h"
#include "support/World.h"

using engine::GameObject;
using engine::Routine;

namespace {

struct Runner : engine::Behaviour {
    std::vector<std::string> log;
    bool ready = false;

    Routine Waits() {
        log.push_back("begin");
        co_await engine::NextFrame();
        log.push_back("next frame");
        co_await engine::WaitForSeconds(1.f);
        log.push_back("one second");
        // The condition is read through this, so a test releases the wait by setting ready on the
        // runner.
        co_await engine::WaitUntil([this] { return ready; });
        log.push_back("ready");
        // Waits stays suspended here until Inner has run to its end.
        co_await Inner();
        log.push_back("after inner");
    }
    Routine Inner() {
        log.push_back("inner");
        co_await engine::WaitForSeconds(0.5f);
        log.push_back("inner done");
    }
    Routine Real() {
        co_await engine::WaitForSecondsRealtime(0.5f);
        log.push_back("real");
    }
    Routine Scaled() {
        co_await engine::WaitForSeconds(0.5f);
        log.push_back("scaled");
    }
};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Build([&](engine::Scene&) { runner = GameObject::Create("r")->AddComponent<Runner>(); });
    }
    test::World world;
    Runner* runner = nullptr;
};

TEST_F(RoutineTest, RunsToItsFirstWaitAtOnceThenStepByStep) {
    runner->StartCoroutine(runner->Waits());
    EXPECT_EQ(runner->log, (std::vector<std::string>{"begin"}));
    world.StepFrames(1);
    EXPECT_EQ(runner->log.back(), "next frame");
    // 0.9 seconds falls short of the one second wait; the 0.2 that follows brings the total to 1.1
    // and passes it.
    world.Step(0.9f);
    EXPECT_EQ(runner->log.back(), "next frame");
    world.Step(0.2f);
    EXPECT_EQ(runner->log.back(), "one second");
    // Time alone does not end this wait, since ready is still false.
    world.Step(1.f);
    EXPECT_EQ(runner->log.back(), "one second");
    runner->ready = true;
    world.StepFrames(1);
    EXPECT_EQ(runner->log.back(), "inner") << "a nested routine starts in the same step";
    // 0.6 seconds covers Inner's wait of 0.5, and the outer routine resumes within the same step.
    world.Step(0.6f);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"begin", "next frame", "one second", "ready", "inner",
                                                     "inner done", "after inner"}));
    // A finished routine leaves the engine's list.
    EXPECT_EQ(world.engine().routines().size(), 0u);
}

TEST_F(RoutineTest, RealtimeWaitsIgnoreTheTimeScale) {
    // With a scale of zero, scaled time stands still, so only the realtime wait can end during the
    // step.
    engine::Time::set_timeScale(0);
    runner->StartCoroutine(runner->Real());
    runner->StartCoroutine(runner->Scaled());
    world.Step(1.f);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"real"}));
}

TEST_F(RoutineTest, DeactivationStopsItForGoodButDisablingDoesNot) {
    runner->StartCoroutine(runner->Scaled());
    // Disabling the component leaves its object active, and the routine carries on.
    runner->set_enabled(false);
    world.Step(0.6f);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"scaled"}));

    runner->StartCoroutine(runner->Scaled());
    runner->gameObject()->SetActive(false);
    // Switching the object back on does not revive the routine.
    runner->gameObject()->SetActive(true);
    world.Step(1.f);
    // The one entry is left from the first half of the test.
    EXPECT_EQ(runner->log.size(), 1u) << "a step due after deactivation does nothing";
}

TEST_F(RoutineTest, DestroyingTheOwnerStopsIt) {
    runner->StartCoroutine(runner->Scaled());
    engine::Destroy(runner->gameObject());
    world.Step(1.f);
    EXPECT_EQ(world.engine().routines().size(), 0u);
}

TEST_F(RoutineTest, StopCoroutineStopsOnlyThatOne) {
    auto first = runner->StartCoroutine(runner->Scaled());
    runner->StartCoroutine(runner->Real());
    // Both waits last 0.5 seconds, so without this call the log would hold "scaled" as well.
    runner->StopCoroutine(first);
    world.Step(1.f);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"real"}));
}

}  // namespace

/*
 * Checks how the scene manager switches scenes, directly and in the background, and how searches
 * treat kept and inactive objects. The fixture registers two scenes whose probes write their
 * callbacks to one shared log, builds the first and steps a frame. A load request only takes
 * effect at the end of a frame, so the tests ask for a scene, step, and then compare the active
 * scene or the log.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneObjects.h"
#include "support/Probe.h"
#include "support/World.h"

using engine::GameObject;
using test::AddProbe;
using test::Log;

namespace {

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& scenes = world.engine().scenes();
        scenes.Register("First", [this](engine::Scene&) {
            AddProbe(log, "first");
            // Marked objects move to the kept scene and survive the switch.
            engine::DontDestroyOnLoad(AddProbe(log, "kept")->gameObject());
        });
        scenes.Register("战斗场景战斗四季", [this](engine::Scene&) {
            AddProbe(log, "x");
            AddProbe(log, "y");
        });
        scenes.BuildNow("First");
        world.StepFrames(1);
        // Drops the start-up callbacks so that a test sees only what it causes itself.
        log.clear();
    }

    engine::SceneManager& scenes() { return world.engine().scenes(); }

    Log log;  // outlives the world, whose teardown still writes to it
    test::World world;
};

TEST_F(SceneTest, LoadSwitchesAtTheEndOfTheFrameAndKeepsMarkedObjects) {
    ASSERT_TRUE(scenes().LoadScene("战斗场景战斗四季"));
    // The request has been accepted, but the old scene stays active until the frame has run.
    EXPECT_EQ(scenes().activeScene().name(), "First");
    world.StepFrames(1);
    EXPECT_EQ(scenes().activeScene().name(), "战斗场景战斗四季");
    // The old scene still gets its Update in this frame. The kept probe shows no OnDisable or
    // OnDestroy, as it is not torn down.
    EXPECT_EQ(log, (Log{"first:Update", "kept:Update", "first:OnDisable", "first:OnDestroy", "x:Awake", "x:OnEnable",
                        "y:Awake", "y:OnEnable"}))
        << "the old scene goes with its callbacks, the new one awakes whole before any Start";
    log.clear();
    world.StepFrames(1);
    // Both new probes start before any Update of the frame, and the kept probe updates ahead of
    // them.
    EXPECT_EQ(log, (Log{"x:Start", "y:Start", "kept:Update", "x:Update", "y:Update"}));
    ASSERT_EQ(scenes().keptScene().rootCount(), 1);
    EXPECT_EQ(scenes().keptScene().GetRootGameObjects()[0]->name(), "kept");
}

TEST_F(SceneTest, UnknownSceneIsRefused) {
    EXPECT_FALSE(scenes().LoadScene("Nowhere"));
    EXPECT_EQ(scenes().LoadSceneAsync("Nowhere"), nullptr);
}

TEST_F(SceneTest, BackgroundLoadRisesToNinetyPercentAndWaitsWhileHeld) {
    auto op = scenes().LoadSceneAsync("战斗场景战斗四季");
    ASSERT_NE(op, nullptr);
    // Must be set before stepping, since an unheld load activates as soon as its frames are up.
    op->allowSceneActivation = false;
    float last = op->progress();
    for (int i = 0; i < engine::SceneManager::kLoadFrames; ++i) {
        world.StepFrames(1);
        // Progress has to grow in each of the kLoadFrames frames, not jump at the end.
        EXPECT_GT(op->progress(), last);
        last = op->progress();
    }
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    // However long it is held, the load stays at 0.9 and the first scene stays active.
    world.StepFrames(60);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(scenes().activeScene().name(), "First");

    op->allowSceneActivation = true;
    // Once released, one frame is enough to finish and switch.
    world.StepFrames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.f);
    EXPECT_EQ(scenes().activeScene().name(), "战斗场景战斗四季");
}

TEST_F(SceneTest, UnheldBackgroundLoadActivatesAsSoonAsLoaded) {
    auto op = scenes().LoadSceneAsync("战斗场景战斗四季");
    world.StepFrames(engine::SceneManager::kLoadFrames);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(scenes().activeScene().name(), "战斗场景战斗四季");
}

TEST_F(SceneTest, FindObjectOfTypeSearchesKeptObjectsAndRespectsInactive) {
    auto probes = engine::FindObjectsOfType<test::Probe>();
    ASSERT_EQ(probes.size(), 2u);
    EXPECT_EQ(probes[0]->label, "first");
    EXPECT_EQ(probes[1]->label, "kept");
    probes[0]->gameObject()->SetActive(false);
    // The default search skips the inactive "first" and goes on to the kept scene.
    EXPECT_EQ(engine::FindObjectOfType<test::Probe>()->label, "kept");
    // Passing true includes inactive objects, so "first" is found again, ahead of "kept".
    EXPECT_EQ(engine::FindObjectOfType<test::Probe>(true)->label, "first");
}

}  // namespace

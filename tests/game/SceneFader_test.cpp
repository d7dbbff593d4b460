#include "SceneFader.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObjects.h"
#include "support/GameSceneTest.h"
#include "engine/core/GameObject.h"

namespace {

// The first scene's cover, without the island that would fade it out.
class SceneFaderTest : public gametest::GameSceneTest {
protected:
    SceneFaderTest() {
        Open(kFirstSceneName);
        fader = engine::FindObjectOfType<SceneFader>();
    }
    engine::Ref<SceneFader> fader;
};

TEST_F(SceneFaderTest, FadeInRisesToFullAndTheCoverStays) {
    fader->canvasGroup->alpha = 0;
    fader->FadeIn(0.5f);
    world.StepFrames(6);
    EXPECT_NEAR(fader->canvasGroup->alpha, 0.4f, 0.001f) << "even steps of frame time";
    world.Step(0.4f);
    EXPECT_EQ(fader->status, SceneFader::kIdle);
    EXPECT_GE(fader->canvasGroup->alpha, 1);
    EXPECT_TRUE(fader->bgStarNode->activeSelf());
    // Short of the island's load, which 1 s after the start would fade the cover out.
    world.Step(0.3f);
    EXPECT_TRUE(fader);
    EXPECT_GE(fader->canvasGroup->alpha, 1);
}

TEST_F(SceneFaderTest, FadeOutHidesTheStarsAtOnceAndEndsWithTheCoverGone) {
    fader->FadeOut(1.f);
    EXPECT_FALSE(fader->bgStarNode->activeSelf());
    world.Step(0.9f);
    ASSERT_TRUE(fader);
    EXPECT_NEAR(fader->canvasGroup->alpha, 0.1f, 0.01f);
    world.Step(0.2f);
    EXPECT_FALSE(fader);
}

TEST_F(SceneFaderTest, TheCoverIsKeptAcrossLoads) {
    scenes().LoadScene(SceneNames::loading);
    world.StepFrames(1);
    ASSERT_EQ(ActiveScene(), SceneNames::loading);
    EXPECT_TRUE(fader);
}

}  // namespace

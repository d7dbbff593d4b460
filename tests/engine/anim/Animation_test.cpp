/*
 * Checks the simple clip player: starting, looping, stopping, automatic play and refused clips.
 * The fixture builds one object with a half-second clip "Open" that ends by itself and a
 * one-second clip "Shine" that loops. Tests start a clip by name, step the world and read back
 * what plays and for how long.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "support/World.h"

using engine::Animation;
using engine::GameObject;

namespace {

class AnimationTest : public ::testing::Test {
protected:
    // The flag is set inside Build, in time for the automatic start. "Open" is added first and
    // thereby becomes the default clip.
    void Make(bool playAutomatically) {
        world.Build([&](engine::Scene&) {
            animation = GameObject::Create("chest")->AddComponent<Animation>();
            animation->playAutomatically = playAutomatically;
            animation->AddClip("Open", 0.5f);
            animation->AddClip("Shine", 1.f, true);
        });
    }
    test::World world;
    Animation* animation = nullptr;
};

TEST_F(AnimationTest, ClipEndsAfterItsLength) {
    Make(false);
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_TRUE(animation->Play("Open"));
    world.Step(0.4f);
    EXPECT_TRUE(animation->isPlaying());
    EXPECT_TRUE(animation->IsPlaying("Open"));
    EXPECT_FALSE(animation->IsPlaying("Shine"));
    EXPECT_NEAR(animation->time(), 0.4f, 0.01f);
    world.Step(0.2f);
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_FALSE(animation->IsPlaying("Open"));
}

TEST_F(AnimationTest, LoopingClipPlaysUntilStoppedOrReplaced) {
    Make(false);
    animation->Play("Shine");
    // Two whole passes and a half: time() starts over with each pass, so it reads 0.5 and not 2.5.
    world.Step(2.5f);
    EXPECT_TRUE(animation->IsPlaying("Shine"));
    EXPECT_NEAR(animation->time(), 0.5f, 0.01f) << "time within the current pass";
    animation->Play("Open");
    EXPECT_TRUE(animation->IsPlaying("Open"));
    // The new clip starts from 0 and does not take over the half second that "Shine" had reached.
    EXPECT_FLOAT_EQ(animation->time(), 0.f);
    animation->Play("Shine");
    animation->Stop();
    world.StepFrames(1);
    EXPECT_FALSE(animation->isPlaying());
}

TEST_F(AnimationTest, PlayAutomaticallyStartsTheDefaultClipWhenEnabled) {
    Make(true);
    EXPECT_EQ(animation->clip, "Open") << "the first clip added is the default";
    EXPECT_TRUE(animation->IsPlaying("Open"));
    world.Step(1.f);
    EXPECT_FALSE(animation->isPlaying());
    // The clip had already run out, so only the activation can have started it again.
    animation->gameObject()->SetActive(false);
    animation->gameObject()->SetActive(true);
    EXPECT_TRUE(animation->IsPlaying("Open")) << "again on each activation";

    // Changing the default starts nothing by itself; Play without a name then picks it up.
    animation->clip = "Shine";
    EXPECT_TRUE(animation->Play());
    EXPECT_TRUE(animation->IsPlaying("Shine"));
}

TEST_F(AnimationTest, RunsOnScaledTimeAndStandsStillWhileDisabled) {
    Make(false);
    animation->Play("Shine");
    engine::Time::set_timeScale(0);
    world.Step(0.5f);
    EXPECT_FLOAT_EQ(animation->time(), 0.f);
    engine::Time::set_timeScale(1);
    animation->set_enabled(false);
    // The time scale is back at 1, so only the disabled component holds the time still here.
    world.Step(0.5f);
    EXPECT_FLOAT_EQ(animation->time(), 0.f);
    animation->set_enabled(true);
    world.Step(0.5f);
    EXPECT_NEAR(animation->time(), 0.5f, 0.01f);
}

TEST_F(AnimationTest, UnknownAndBadClips) {
    Make(false);
    EXPECT_FALSE(animation->Play("Nope"));
    EXPECT_FALSE(animation->isPlaying());
    // A name already in use and a length of zero are both refused, and the count below shows that
    // neither left a clip behind.
    EXPECT_THROW(animation->AddClip("Open", 1.f), std::invalid_argument);
    EXPECT_THROW(animation->AddClip("Flat", 0.f), std::invalid_argument);
    EXPECT_EQ(animation->GetClipCount(), 2);
}

}  // namespace

/*
 * Checks how frame time, time scale and fixed steps relate. A counter component records its
 * FixedUpdate calls and the delta it reads there, while the tests set the scale and the step
 * length and then run frames. The last test feeds the engine frame lengths directly to tell
 * scaled, capped time from unscaled time.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "support/World.h"

using engine::Time;

namespace {

struct StepCounter : engine::Behaviour {
    int fixedSteps = 0;
    float fixedDelta = 0;
    void FixedUpdate() override {
        ++fixedSteps;
        // Read inside the callback, because deltaTime gives the fixed step there.
        fixedDelta = Time::deltaTime();
    }
};

struct FixedStepCase {
    const char* name;
    float timeScale;
    int frames;
    int expectedSteps;

    // GoogleTest finds this by argument lookup and prints the case by name.
    friend void PrintTo(const FixedStepCase& c, std::ostream* os) { *os << c.name; }
};

class FixedSteps : public ::testing::TestWithParam<FixedStepCase> {};

TEST_P(FixedSteps, FollowTheScaledTime) {
    test::World world;
    StepCounter* counter = nullptr;
    world.Build([&](engine::Scene&) { counter = engine::GameObject::Create("c")->AddComponent<StepCounter>(); });
    Time::set_fixedDeltaTime(0.0333f);
    Time::set_timeScale(GetParam().timeScale);
    world.StepFrames(GetParam().frames);
    EXPECT_EQ(counter->fixedSteps, GetParam().expectedSteps);
}

// Expected steps are frames times scale: 60 frames at 0.25 give 15 steps, at 2 they give 120. The
// lambda turns each name into a test name suffix, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    TimeScales, FixedSteps,
    ::testing::Values(FixedStepCase{"Paused", 0.f, 60, 0}, FixedStepCase{"Quarter", 0.25f, 60, 15},
                      FixedStepCase{"Normal", 1.f, 60, 60}, FixedStepCase{"Double", 2.f, 60, 120}),
    [](const ::testing::TestParamInfo<FixedStepCase>& info) { return std::string(info.param.name); });

TEST(Time, ScaleTwoGivesTwoFixedStepsEveryFrame) {
    test::World world;
    StepCounter* counter = nullptr;
    world.Build([&](engine::Scene&) { counter = engine::GameObject::Create("c")->AddComponent<StepCounter>(); });
    Time::set_fixedDeltaTime(0.0333f);
    Time::set_timeScale(2);
    for (int frame = 1; frame <= 30; ++frame) {
        world.StepFrames(1);
        // Checked after every frame, so an uneven spread such as one step and then three fails
        // even though the total would match.
        ASSERT_EQ(counter->fixedSteps, 2 * frame) << "frame " << frame;
    }
    EXPECT_FLOAT_EQ(counter->fixedDelta, 0.0333f) << "deltaTime reads as the fixed step inside FixedUpdate";
}

TEST(Time, LongFramesAreCappedButUnscaledTimeIsNot) {
    test::World world;
    world.Build([](engine::Scene&) {});
    Time::set_timeScale(2);
    world.engine().Frame(2.f);
    // The two second frame counts as one third of a second, which the scale of 2 then doubles to
    // 2/3.
    EXPECT_FLOAT_EQ(Time::deltaTime(), 2.f / 3.f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 2.f);
    EXPECT_FLOAT_EQ(Time::time(), 2.f / 3.f);
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 2.f);
    Time::set_timeScale(0);
    world.engine().Frame(0.1f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.f);
    // Unscaled time adds both frames in full, 2 + 0.1, although the second one ran at scale zero.
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 2.1f);
    EXPECT_EQ(Time::frameCount(), 2);
}

}  // namespace

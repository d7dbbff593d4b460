/*
 * Steps a small game world through time and checks how a particle system emits, pauses, stops and
 * dies, and what its particles look like on the way. MakeSystem returns a system that is already
 * playing unless told otherwise; world.Step then advances by seconds and StepFrames by whole
 * frames. As configured there, emission lasts 1 second a cycle and a particle lives 0.5, which is
 * where many of the step lengths come from. Calls on a parent can reach its child systems too.
 * Tolerances allow for births and steps that do not fall exactly on the second.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "support/World.h"

using engine::GameObject;
using engine::ParticleSystem;
using engine::ParticleSystemStopAction;
using engine::ParticleSystemStopBehavior;

namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override { world.Build([](engine::Scene&) {}); }

    // Ten particles a second living half a second; plays at once unless told otherwise.
    static ParticleSystem* MakeSystem(bool loop, GameObject* parent = nullptr, bool playOnAwake = true) {
        // The scope lasts until the return, so the system wakes with playOnAwake and the rest
        // already set. What a test changes afterwards reaches a system that may already be
        // playing, but before its first step.
        engine::Lifecycle::CreationScope scope;  // configured before it wakes, as a template is
        ParticleSystem* ps = GameObject::Create("Effect", parent)->AddComponent<ParticleSystem>();
        ps->main.duration = 1;
        ps->main.loop = loop;
        ps->main.startLifetime = 0.5f;
        ps->main.playOnAwake = playOnAwake;
        ps->emission.rateOverTime = 10;
        return ps;
    }

    test::World world;
};

TEST_F(ParticleSystemTest, ANonLoopingSystemDiesAfterItsDurationAndTheLastLifetime) {
    ParticleSystem* ps = MakeSystem(false);
    EXPECT_TRUE(ps->isPlaying());
    world.Step(0.5f);
    EXPECT_GT(ps->particleCount(), 0);
    EXPECT_NEAR(ps->time(), 0.5f, 0.05f);
    // The clock is now at 1.2 s. A particle born near 1.0 lives until about 1.5, so the system is
    // alive without emitting; the next step reaches 1.6, when the last one is gone.
    world.Step(0.7f);  // past the duration: no more births, the last ones still live
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->IsAlive());
    EXPECT_GT(ps->particleCount(), 0);
    world.Step(0.4f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleSystemTest, ALoopingSystemLivesUntilStoppedThenWindsDown) {
    ParticleSystem* ps = MakeSystem(true);
    world.Step(3.f);
    EXPECT_TRUE(ps->IsAlive());
    EXPECT_NEAR(ps->particleCount(), 5, 1);  // rate x lifetime
    // Three seconds have passed, yet time stays under the duration of 1 because it starts over
    // with each cycle.
    EXPECT_LT(ps->time(), 1.f);
    ps->Stop();
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->IsAlive());
    world.Step(0.6f);
    EXPECT_FALSE(ps->IsAlive());
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleSystemTest, StoppingWithClearingEndsAtOnce) {
    ParticleSystem* ps = MakeSystem(true);
    world.Step(0.5f);
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());
    EXPECT_FALSE(ps->IsAlive());
    world.Step(0.5f);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, ClearRemovesTheParticlesButKeepsPlaying) {
    ParticleSystem* ps = MakeSystem(true);
    world.Step(0.4f);
    // Clearing touches the particles and not the timeline, and emission goes on: 0.3 s at 10 a
    // second gives about 3 new ones.
    float time = ps->time();
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FLOAT_EQ(ps->time(), time);
    world.Step(0.3f);
    EXPECT_GT(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, PauseFreezesTheTimelineUntilPlayResumesIt) {
    ParticleSystem* ps = MakeSystem(true);
    world.Step(0.3f);
    ps->Pause();
    float time = ps->time();
    int count = ps->particleCount();
    world.Step(1.f);
    EXPECT_TRUE(ps->isPaused());
    EXPECT_TRUE(ps->IsAlive());
    EXPECT_FLOAT_EQ(ps->time(), time);
    EXPECT_EQ(ps->particleCount(), count);
    // Play after Pause carries on from the held time; a restart would read about 0.1 below instead
    // of 0.4.
    ps->Play();
    world.Step(0.1f);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_NEAR(ps->time(), time + 0.1f, 0.01f);
}

TEST_F(ParticleSystemTest, SimulateFastForwardsAndLeavesTheSystemPaused) {
    ParticleSystem* ps = MakeSystem(true);
    // The long lifetime and duration keep the counts plain: within 3 s nothing dies and no cycle
    // ends, so 10 a second gives 20 and then 30.
    ps->main.startLifetime = 5;
    ps->main.duration = 10;
    ps->Simulate(2.f);
    EXPECT_TRUE(ps->isPaused());
    EXPECT_NEAR(ps->time(), 2.f, 1e-3f);
    EXPECT_NEAR(ps->particleCount(), 20, 1);

    // The third argument chooses between starting over and going on, so this ends at 2 + 1 = 3,
    // while the next call restarts and ends at 1.
    ps->Simulate(1.f, true, false);  // on from where it was
    EXPECT_NEAR(ps->time(), 3.f, 1e-3f);
    EXPECT_NEAR(ps->particleCount(), 30, 1);

    ps->Simulate(1.f, true, true, false);  // from the beginning, in one step
    EXPECT_NEAR(ps->time(), 1.f, 1e-3f);
    EXPECT_NEAR(ps->particleCount(), 10, 1);
    world.Step(0.5f);
    EXPECT_NEAR(ps->time(), 1.f, 1e-3f);

    ps->Play();
    world.Step(0.5f);
    EXPECT_NEAR(ps->time(), 1.5f, 0.01f);
}

TEST_F(ParticleSystemTest, TheRestartSequenceOfAPooledEffectBeginsAFreshCycle) {
    ParticleSystem* ps = MakeSystem(false);
    world.Step(0.8f);
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    ps->Clear();
    // Simulating zero seconds with a restart takes the timeline back to 0, and Play starts from
    // there. Had the old 0.8 s been kept, the 0.9 s step below would have run past the duration of
    // 1 and ended emission.
    ps->Simulate(0, true, true);
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FLOAT_EQ(ps->time(), 0);
    EXPECT_EQ(ps->particleCount(), 0);
    world.Step(0.9f);
    EXPECT_TRUE(ps->IsAlive());  // a full second of emission again, not the 0.2 s left before
    EXPECT_TRUE(ps->isEmitting());
}

TEST_F(ParticleSystemTest, BurstsFireOnceInEveryCycle) {
    ParticleSystem* ps = MakeSystem(true);
    ps->main.startLifetime = 10;
    ps->emission.rateOverTime = 0;
    // A burst gives its time, count, cycles and interval, so the second one fires 5 at 0.5 s and 5
    // more at 0.7 s. The later checks fall near 0.6, 0.9 and 1.1 s: 30 + 5 = 35, then 40, then 70
    // once the burst at 0 repeats. The 10 s lifetime keeps the earlier particles in the count.
    ps->emission.bursts = {ParticleSystem::Burst{0, 30}, ParticleSystem::Burst{0.5f, 5, 2, 0.2f}};
    world.StepFrames(1);
    EXPECT_EQ(ps->particleCount(), 30);
    world.Step(0.6f);
    EXPECT_EQ(ps->particleCount(), 35);
    world.Step(0.3f);
    EXPECT_EQ(ps->particleCount(), 40);
    world.Step(0.2f);  // the next cycle began
    EXPECT_EQ(ps->particleCount(), 70);
}

TEST_F(ParticleSystemTest, MaxParticlesCapsTheCount) {
    ParticleSystem* ps = MakeSystem(true);
    ps->main.maxParticles = 3;
    ps->emission.bursts = {ParticleSystem::Burst{0, 50}};
    world.StepFrames(2);
    EXPECT_EQ(ps->particleCount(), 3);
}

TEST_F(ParticleSystemTest, ParticlesTakeTheStartValuesOfTheMainModule) {
    ParticleSystem* ps = MakeSystem(true);
    ps->main.startColor = engine::Color(1, 0.2f, 0.2f, 1);
    ps->main.startSize = ParticleSystem::MinMaxCurve(0.5f, 1.5f);
    ps->main.startRotation3D = true;
    ps->main.startRotationY = 1.25f;
    ps->main.startSpeed = 2;
    ps->emission.bursts = {ParticleSystem::Burst{0, 20}};
    world.StepFrames(1);
    // The check is for at least 20 because the steady rate may add a particle in the same frame as
    // the burst.
    ASSERT_GE(ps->particleCount(), 20);
    for (const ParticleSystem::Particle& p : ps->particles()) {
        EXPECT_EQ(p.startColor, engine::Color(1, 0.2f, 0.2f, 1));
        EXPECT_GE(p.startSize, 0.5f);
        EXPECT_LE(p.startSize, 1.5f);
        EXPECT_FLOAT_EQ(p.rotation3D.y, 1.25f);
        EXPECT_EQ(p.velocity, engine::Vector3(0, 0, 2));  // along the object's forward
    }
}

TEST_F(ParticleSystemTest, ChildSystemsFollowWithChildrenAndKeepTheParentAlive) {
    ParticleSystem* parent = MakeSystem(true);
    ParticleSystem* child = MakeSystem(true, parent->gameObject());
    ParticleSystem* inactiveChild = MakeSystem(true, parent->gameObject());
    inactiveChild->gameObject()->SetActive(false);
    world.Step(0.3f);

    // The first argument says whether children are included. The parent alone is stopped, so it is
    // not alive by itself, but it is once the playing child counts.
    parent->Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(child->isPlaying());
    EXPECT_FALSE(parent->IsAlive(false));
    EXPECT_TRUE(parent->IsAlive(true));

    parent->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(child->isStopped());
    EXPECT_FALSE(parent->IsAlive());

    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    // The parent's Play passes over a child whose object is inactive.
    EXPECT_TRUE(inactiveChild->isStopped());
    world.Step(0.3f);
    parent->Clear(false);
    EXPECT_EQ(parent->particleCount(), 0);
    EXPECT_GT(child->particleCount(), 0);
    parent->Pause();
    EXPECT_TRUE(child->isPaused());
    // Pause went down to the child and Play(false) does not, so the two end in different states.
    parent->Play(false);
    EXPECT_TRUE(parent->isPlaying());
    EXPECT_TRUE(child->isPaused());
}

TEST_F(ParticleSystemTest, DeactivatingStopsAndClearsAndActivatingPlaysOnAwakeAgain) {
    ParticleSystem* onAwake = MakeSystem(true);
    ParticleSystem* manual = MakeSystem(true, nullptr, false);
    EXPECT_TRUE(manual->isStopped());
    // Started by hand so that both systems are playing before they are deactivated; the
    // playOnAwake setting, not the earlier state, decides which one plays again.
    manual->Play();
    world.Step(0.5f);
    for (ParticleSystem* ps : {onAwake, manual}) {
        ps->gameObject()->SetActive(false);
        EXPECT_TRUE(ps->isStopped());
        EXPECT_EQ(ps->particleCount(), 0);
        ps->gameObject()->SetActive(true);
    }
    EXPECT_TRUE(onAwake->isPlaying());
    EXPECT_FLOAT_EQ(onAwake->time(), 0);
    EXPECT_TRUE(manual->isStopped());
}

TEST_F(ParticleSystemTest, UnscaledSystemsRunWhileTheGameIsPaused) {
    ParticleSystem* scaled = MakeSystem(true);
    ParticleSystem* unscaled = MakeSystem(true);
    unscaled->main.useUnscaledTime = true;
    unscaled->main.simulationSpeed = 2;
    // A time scale of 0 holds scaled time still. The unscaled system still gets its 0.2 s, doubled
    // by simulationSpeed to 0.4.
    engine::Time::set_timeScale(0);
    world.Step(0.2f);
    EXPECT_FLOAT_EQ(scaled->time(), 0);
    EXPECT_NEAR(unscaled->time(), 0.4f, 0.01f);
}

struct StopActionCase {
    const char* name;
    ParticleSystemStopAction action;
    // Compared only while the object still exists, so for Destroy this value is not read.
    bool activeAfter;
    bool aliveAfter;
    friend void PrintTo(const StopActionCase& c, std::ostream* os) { *os << c.name; }
};

class ParticleStopActionTest : public ParticleSystemTest, public ::testing::WithParamInterface<StopActionCase> {};

TEST_P(ParticleStopActionTest, RunsWhenTheSystemFinishesByItself) {
    ParticleSystem* ps = MakeSystem(false);
    ps->main.stopAction = GetParam().action;
    // A Ref turns false once its object is destroyed, which lets the test ask after it. The raw ps
    // must not be used after the last step, when the Destroy action has run.
    engine::Ref<GameObject> object = ps->gameObject();
    world.Step(1.2f);
    ASSERT_TRUE(object);
    EXPECT_TRUE(object->activeSelf());  // not before the last particle died
    // The total of 1.7 s is past the 1.5 or so at which the last particle dies, so the action has
    // run.
    world.Step(0.5f);
    EXPECT_EQ(static_cast<bool>(object), GetParam().aliveAfter);
    if (object) {
        EXPECT_EQ(object->activeSelf(), GetParam().activeAfter);
    }
}

TEST_P(ParticleStopActionTest, DoesNotRunWhenStoppedWithClearing) {
    ParticleSystem* ps = MakeSystem(false);
    ps->main.stopAction = GetParam().action;
    engine::Ref<GameObject> object = ps->gameObject();
    world.Step(0.3f);
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    world.Step(1.f);
    ASSERT_TRUE(object);
    EXPECT_TRUE(object->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Actions, ParticleStopActionTest,
                         ::testing::Values(StopActionCase{"None", ParticleSystemStopAction::None, true, true},
                                           StopActionCase{"Disable", ParticleSystemStopAction::Disable, false, true},
                                           StopActionCase{"Destroy", ParticleSystemStopAction::Destroy, false, false}),
                         [](const ::testing::TestParamInfo<StopActionCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace

namespace {

TEST_F(ParticleSystemTest, ColourAndSizeOverLifetimeFollowEachParticlesAge) {
    ParticleSystem* ps = MakeSystem(false);
    ps->main.startLifetime = 1;
    ps->main.startSize = 2;
    ps->main.startColor = engine::Color(1, 0.5f, 0, 1);
    ps->emission.rateOverTime = 0;
    ps->emission.bursts = {ParticleSystem::Burst{0, 1}};
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.color = ParticleSystem::MinMaxGradient(engine::Color::white(), engine::Color(1, 1, 1, 0));
    ps->sizeOverLifetime.enabled = true;
    // Here the two values run from the start to the end of a particle's life, unlike in startSize,
    // where they bound a random pick.
    ps->sizeOverLifetime.size = ParticleSystem::MinMaxCurve(1, 0.25f);
    world.StepFrames(1);
    ASSERT_EQ(ps->particleCount(), 1);
    world.Step(0.5f);

    const ParticleSystem::Particle& p = ps->particles()[0];
    float age = 1 - p.remainingLifetime / p.startLifetime;
    ASSERT_NEAR(age, 0.5f, 0.05f);
    EXPECT_NEAR(ps->CurrentColor(p).a, 1 - age, 1e-4f);
    EXPECT_FLOAT_EQ(ps->CurrentColor(p).g, 0.5f);
    // Size is the start size times the curve: at an age of 0.5 that is 2 * (1 - 0.375) = 1.25.
    EXPECT_NEAR(ps->CurrentSize(p), 2 * (1 - 0.75f * age), 1e-4f);
    EXPECT_EQ(p.startColor, engine::Color(1, 0.5f, 0, 1));  // the start values stay as born

    // No step follows, so the current values must be worked out when asked for and not stored with
    // the particle.
    ps->colorOverLifetime.enabled = false;
    ps->sizeOverLifetime.enabled = false;
    EXPECT_EQ(ps->CurrentColor(p), p.startColor);
    EXPECT_FLOAT_EQ(ps->CurrentSize(p), 2);
}

TEST_F(ParticleSystemTest, ASphereShapeSendsParticlesOutInEveryDirection) {
    ParticleSystem* ps = MakeSystem(false);
    ps->shape.enabled = true;
    ps->shape.radius = 0.5f;
    ps->main.startSpeed = 3;
    ps->emission.bursts = {ParticleSystem::Burst{0, 200}};
    world.StepFrames(1);
    ASSERT_GE(ps->particleCount(), 200);
    engine::Vector3 sum = engine::Vector3::zero();
    int backwards = 0;
    for (const ParticleSystem::Particle& p : ps->particles()) {
        EXPECT_NEAR(p.velocity.magnitude(), 3, 1e-3f);
        // A particle starts within the 0.5 radius and has moved for at most one frame at speed 3;
        // the last term covers rounding.
        EXPECT_LE(p.position.magnitude(), 0.5f + 3 * engine::Time::deltaTime() + 1e-3f);
        sum += p.velocity.normalized();
        if (p.velocity.z < 0) ++backwards;
    }
    // Spread round the sphere: the directions nearly cancel and many go against the forward.
    EXPECT_LT((sum / static_cast<float>(ps->particleCount())).magnitude(), 0.2f);
    // An even spread sends about 100 of 200 against the forward, so a bound of 60 leaves room for
    // chance.
    EXPECT_GT(backwards, 60);
}

}  // namespace

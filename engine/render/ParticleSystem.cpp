/*
 * Drives particles from birth to death under a play state. While Playing, Update hands the frame's
 * scaled time to Advance, which ages and moves the living particles, removes the dead and then
 * walks the emission cycle; EmitDuring turns each slice of it into counts and EmitParticles makes
 * the particles. state_ tells whether time runs and emitting_ whether new particles appear, so a
 * system told to stop emitting stays Playing until its last particle dies. Update and Stop run the
 * stop action at the end, while Simulate and OnDisable do not.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/SceneObjects.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
// The shortest cycle; a zero duration would never leave the emission loop.
constexpr float kMinDuration = 0.05f;
}  // namespace

// Calls fn on this system first, then on those of active objects below it. The root object is
// skipped in the walk so this system is not handled twice, which also leaves out any other system
// on the same object. The const_cast lets the const IsAlive share the walk.
template <class Fn>
void ParticleSystem::ForEachSystem(bool withChildren, Fn&& fn) const {
    ParticleSystem* self = const_cast<ParticleSystem*>(this);
    fn(*self);
    if (!withChildren) return;
    GameObject* root = gameObject();
    root->ForEachInTree([&](GameObject& o) {
        if (&o == root || !o.activeInHierarchy()) return;
        for (const auto& component : o.components())
            if (auto* child = dynamic_cast<ParticleSystem*>(component.get())) fn(*child);
    });
}

Vector3 ParticleSystem::RandomDirection() {
    // Uniform on the sphere: z uniform in -1..1 and the angle about it uniform.
    float z = 2.f * Random01() - 1.f;
    float angle = 2.f * Mathf::PI * Random01();
    // The radius of the unit sphere's circle at height z: z = 0.6 gives 0.8. The max keeps the
    // root's argument from going negative.
    float r = std::sqrt(std::max(0.f, 1.f - z * z));
    return Vector3(r * std::cos(angle), r * std::sin(angle), z);
}

float ParticleSystem::CycleLength() const { return std::max(main.duration, kMinDuration); }

float ParticleSystem::Random01() {
    return static_cast<float>(random_() - std::minstd_rand::min()) /
           static_cast<float>(std::minstd_rand::max() - std::minstd_rand::min());
}

// Leaves living particles and state_ alone; callers set the state themselves.
void ParticleSystem::BeginCycle() {
    time_ = 0;
    rateCarry_ = 0;
    emitting_ = true;
}

void ParticleSystem::StopAndClear() {
    particles_.clear();
    state_ = State::Stopped;
    emitting_ = false;
    time_ = 0;
}

void ParticleSystem::Play(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& ps) {
        // Resuming keeps the time and emitting_, so a system paused while dying out goes on dying
        // out.
        if (ps.state_ == State::Paused) {
            ps.state_ = State::Playing;
            return;
        }
        // A system that is Playing but no longer emitting passes this test and starts a new cycle,
        // with its old particles still alive.
        if (ps.state_ == State::Playing && ps.emitting_) return;
        ps.BeginCycle();
        ps.state_ = State::Playing;
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForEachSystem(withChildren, [behavior](ParticleSystem& ps) {
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) {
            ps.StopAndClear();
            return;
        }
        if (ps.state_ == State::Stopped) return;
        ps.emitting_ = false;
        // With particles left, the end comes later, when Advance finds the last one gone and
        // Update runs the action. With none left, it has to happen here.
        if (ps.particles_.empty()) {
            ps.StopAndClear();
            ps.RunStopAction();
        }
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& ps) {
        if (ps.state_ == State::Playing) ps.state_ = State::Paused;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    // Neither state nor time changes, so a playing system keeps emitting.
    ForEachSystem(withChildren, [](ParticleSystem& ps) { ps.particles_.clear(); });
}

// Advances by t at once and leaves the system Paused, so Play continues from there. If it finishes
// on the way, Advance has already set it to Stopped, and that must not be overwritten.
void ParticleSystem::Simulate(float t, bool withChildren, bool restart, bool fixedTimeStep) {
    ForEachSystem(withChildren, [=](ParticleSystem& ps) {
        if (restart) {
            ps.particles_.clear();
            ps.BeginCycle();
        } else if (ps.state_ == State::Stopped) {
            ps.BeginCycle();
        }
        ps.state_ = State::Playing;
        float step = fixedTimeStep ? std::max(Time::fixedDeltaTime(), 0.001f) : t;
        bool finished = false;
        // The last step is only what is left: 0.05 s in steps of 0.02 runs as 0.02, 0.02 and 0.01.
        // Without fixed steps, one pass covers all of t.
        for (float left = t; left > 0 && !finished; left -= step) finished = ps.Advance(std::min(step, left));
        if (!finished) ps.state_ = State::Paused;
    });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    bool alive = false;
    ForEachSystem(withChildren, [&alive](const ParticleSystem& ps) {
        // A paused system counts as alive even without particles.
        if (ps.state_ != State::Stopped || !ps.particles_.empty()) alive = true;
    });
    return alive;
}

void ParticleSystem::set_time(float seconds) { time_ = Mathf::Clamp(seconds, 0.f, CycleLength()); }

void ParticleSystem::OnEnable() {
    membership_.Join(this);
    if (main.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    membership_.Leave(this);
    // No stop action runs here, so one that disables the object does not set itself off again.
    StopAndClear();
}

namespace {
float AgeOf(const ParticleSystem::Particle& p) {
    // Age runs from 0 at birth to 1 at death: 1 s left of 4 gives 0.75. A lifetime of zero counts
    // as fully aged, which avoids the division.
    return p.startLifetime > 0 ? Mathf::Clamp01(1.f - p.remainingLifetime / p.startLifetime) : 1.f;
}
}  // namespace

Color ParticleSystem::CurrentColor(const Particle& particle) const {
    if (!colorOverLifetime.enabled) return particle.startColor;
    return particle.startColor * colorOverLifetime.color.Evaluate(AgeOf(particle));
}

float ParticleSystem::CurrentSize(const Particle& particle) const {
    if (!sizeOverLifetime.enabled) return particle.startSize;
    return particle.startSize * sizeOverLifetime.size.Evaluate(AgeOf(particle));
}

void ParticleSystem::Update() {
    if (state_ != State::Playing) return;
    float dt = (main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) * main.simulationSpeed;
    if (Advance(dt)) RunStopAction();
}

bool ParticleSystem::Advance(float seconds) {
    seconds = std::max(seconds, 0.f);
    // Living particles move before any are emitted, so a new one keeps its full lifetime and start
    // position until the next call.
    for (Particle& p : particles_) {
        p.remainingLifetime -= seconds;
        p.position += p.velocity * seconds;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0; });

    const float duration = CycleLength();
    for (float left = seconds; emitting_ && left > 0;) {
        // A step never crosses the cycle's end. With a duration of 5, time 4.8 and 0.5 s to spend,
        // it takes 0.2 first; a looping system then restarts and spends 0.3, while any other stops
        // emitting.
        float step = std::min(left, duration - time_);
        EmitDuring(time_, time_ + step, duration);
        time_ += step;
        left -= step;
        if (time_ < duration) continue;
        if (main.loop) {
            // rateCarry_ is kept, so a fraction of a particle is not lost at each loop.
            time_ = 0;
        } else {
            time_ = duration;
            emitting_ = false;
        }
    }

    if (emitting_ || !particles_.empty()) return false;
    StopAndClear();
    return true;
}

void ParticleSystem::EmitDuring(float from, float to, float duration) {
    if (!emission.enabled) return;
    // The fraction is carried so that slow rates survive short steps: at 10 a second, 0.25 s makes
    // 2.5, which emits 2 and keeps 0.5, and the next 0.25 s emits 3.
    rateCarry_ += std::max(emission.rateOverTime.Evaluate(Random01()), 0.f) * (to - from);
    int fromRate = static_cast<int>(std::floor(rateCarry_));
    rateCarry_ -= static_cast<float>(fromRate);
    EmitParticles(fromRate);

    // Half-open windows: a burst on the boundary of two steps fires once, one at 0 on each cycle.
    for (const Burst& burst : emission.bursts) {
        // An interval without a positive cycle count repeats until the cycle ends; without a
        // positive interval the burst fires once.
        int cycles = burst.cycleCount > 0 && burst.repeatInterval > 0 ? burst.cycleCount
                     : burst.repeatInterval > 0                       ? std::numeric_limits<int>::max()
                                                                      : 1;
        for (int k = 0; k < cycles; ++k) {
            float at = burst.time + static_cast<float>(k) * burst.repeatInterval;
            // Firing times only rise, so the first one past the window ends the search, even for
            // an unlimited count.
            if (at >= duration || at >= to) break;
            if (at >= from) EmitParticles(burst.count);
        }
    }
}

void ParticleSystem::EmitParticles(int count) {
    // Only the room under maxParticles is filled: with 990 alive of 1000, a burst of 50 adds 10.
    count = std::min(count, main.maxParticles - particleCount());
    if (count <= 0) return;
    const Transform* t = transform();
    Vector3 origin = t->position();
    Vector3 forward = t->forward();
    for (int i = 0; i < count; ++i) {
        Particle p;
        p.position = origin;
        Vector3 direction = forward;
        if (shape.enabled) {
            direction = RandomDirection();
            // The particle starts on the line it will fly along, so it moves away from the centre.
            // The distance is uniform in 0..radius, which makes starts denser near the centre.
            p.position += direction * (shape.radius * Random01());
        }
        p.velocity = direction * main.startSpeed.Evaluate(Random01());
        float rotationZ = main.startRotation.Evaluate(Random01());
        p.rotation3D = main.startRotation3D ? Vector3(main.startRotationX.Evaluate(Random01()),
                                                      main.startRotationY.Evaluate(Random01()), rotationZ)
                                            : Vector3(0, 0, rotationZ);
        p.startSize = main.startSize.Evaluate(Random01());
        p.startColor = main.startColor.Evaluate(Random01());
        p.startLifetime = main.startLifetime.Evaluate(Random01());
        p.remainingLifetime = p.startLifetime;
        particles_.push_back(p);
    }
}

void ParticleSystem::RunStopAction() {
    switch (main.stopAction) {
        case ParticleSystemStopAction::None: break;
        case ParticleSystemStopAction::Disable: gameObject()->SetActive(false); break;
        case ParticleSystemStopAction::Destroy: Destroy(gameObject()); break;
    }
}

}  // namespace engine

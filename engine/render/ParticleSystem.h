// ParticleSystem: a particle effect's timeline and particle count, enough for the game to start,
// stop, restart and fast-forward effects and to know when one has finished. Particles are born
// by a rate over time and by bursts during each cycle of `duration`, move along the object's
// forward at their start speed and die after their lifetime. A looping system emits until
// stopped; a non-looping one stops emitting after its duration and stops (running its stop
// action) once its last particle died. It advances every frame on scaled time, or unscaled
// time with useUnscaledTime, and not while its object is inactive: deactivating clears and stops
// it, activating plays it again when playOnAwake is set. A sphere shape sends particles out in
// every direction; colour and size over lifetime scale a particle's start values as it ages (the
// WorldPainter draws each particle as a small camera-facing square). There is no
// velocity-over-life or sub-emitter module. Randomness comes from the system's own generator,
// never the game's shared one.
//
// withChildren covers the particle systems on the active objects below this one.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/math/Math.h"
#include "engine/render/EnabledSet.h"

namespace engine {

enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };
enum class ParticleSystemStopAction { None, Disable, Destroy };

class ParticleSystem : public Component {
public:
    // A value fixed or drawn uniformly between two constants for each particle.
    struct MinMaxCurve {
        float constantMin = 0;
        float constantMax = 0;
        MinMaxCurve(float constant = 0) : constantMin(constant), constantMax(constant) {}
        MinMaxCurve(float min, float max) : constantMin(min), constantMax(max) {}
        // The value of a constant curve (the upper end of a range).
        float constant() const { return constantMax; }
        float Evaluate(float t) const { return Mathf::Lerp(constantMin, constantMax, t); }
    };
    // A colour fixed or drawn between two colours for each particle.
    struct MinMaxGradient {
        Color colorMin = Color::white();
        Color colorMax = Color::white();
        MinMaxGradient(const Color& c = Color::white()) : colorMin(c), colorMax(c) {}
        MinMaxGradient(const Color& min, const Color& max) : colorMin(min), colorMax(max) {}
        Color color() const { return colorMax; }
        Color Evaluate(float t) const { return Color::Lerp(colorMin, colorMax, t); }
    };

    struct MainModule {
        float duration = 5;  // seconds of one emission cycle
        bool loop = true;
        MinMaxCurve startLifetime = 5;
        MinMaxCurve startSpeed = 5;
        MinMaxCurve startSize = 1;
        // Radians. startRotation turns a particle about z; with startRotation3D it is the z part
        // and startRotationX/Y the others.
        bool startRotation3D = false;
        MinMaxCurve startRotationX;
        MinMaxCurve startRotationY;
        MinMaxCurve startRotation;
        MinMaxGradient startColor;
        float simulationSpeed = 1;
        bool useUnscaledTime = false;
        bool playOnAwake = true;
        int maxParticles = 1000;
        ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
    };

    struct Burst {
        float time = 0;  // into the cycle
        int count = 1;
        int cycleCount = 1;  // 0 repeats until the cycle ends
        float repeatInterval = 0.01f;
    };

    struct EmissionModule {
        bool enabled = true;
        MinMaxCurve rateOverTime = 10;  // particles a second
        std::vector<Burst> bursts;
    };

    // Off: particles leave the object's origin along its forward. On: from a random point within
    // the sphere of `radius`, outward from its centre.
    struct ShapeModule {
        bool enabled = false;
        float radius = 1;
    };

    // Multiplies the start colour by the gradient at the particle's age (0 at birth, 1 at death).
    struct ColorOverLifetimeModule {
        bool enabled = false;
        MinMaxGradient color;
    };

    // Multiplies the start size by the curve at the particle's age (0 at birth, 1 at death).
    struct SizeOverLifetimeModule {
        bool enabled = false;
        MinMaxCurve size = 1;
    };

    struct Particle {
        Vector3 position;  // world space
        Vector3 velocity;
        Vector3 rotation3D;  // radians
        float startSize = 1;
        Color startColor;
        float startLifetime = 0;
        float remainingLifetime = 0;
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    ColorOverLifetimeModule colorOverLifetime;
    SizeOverLifetimeModule sizeOverLifetime;

    // A living particle's colour and size now, with the lifetime modules applied.
    Color CurrentColor(const Particle& particle) const;
    float CurrentSize(const Particle& particle) const;

    // Starts from the cycle's beginning when stopped (or winding down), resumes when paused.
    void Play(bool withChildren = true);
    // StopEmitting lets the living particles finish; the system stops with the last of them.
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    // Removes the living particles; the timeline is untouched.
    void Clear(bool withChildren = true);
    // Fast-forwards by t seconds (from the beginning with restart), in fixed steps or one step,
    // and leaves the system paused. Stop actions do not run inside it.
    void Simulate(float t, bool withChildren = true, bool restart = true, bool fixedTimeStep = true);

    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isStopped() const { return state_ == State::Stopped; }
    bool isEmitting() const { return emitting_ && state_ != State::Stopped; }
    // Still emitting, paused, or with living particles.
    bool IsAlive(bool withChildren = true) const;

    // Seconds into the current cycle.
    float time() const { return time_; }
    void set_time(float seconds);
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    enum class State { Stopped, Playing, Paused };

    template <class Fn> void ForEachSystem(bool withChildren, Fn&& fn) const;
    void BeginCycle();
    void StopAndClear();
    // True when the system wound down (and so stopped) during the step.
    bool Advance(float seconds);
    void EmitDuring(float from, float to, float duration);
    void EmitParticles(int count);
    void RunStopAction();
    float Random01();
    Vector3 RandomDirection();
    float CycleLength() const;

    State state_ = State::Stopped;
    bool emitting_ = false;
    float time_ = 0;
    float rateCarry_ = 0;  // the fraction of a particle owed by the rate so far
    std::vector<Particle> particles_;
    std::minstd_rand random_;
    EnabledSet<ParticleSystem>::Membership membership_;
};

}  // namespace engine

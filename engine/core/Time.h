// Time as the game reads it: scaled and unscaled frame time, the time scale, the fixed step and
// the frame count. The engine's frame advances it; game code only reads it and sets timeScale,
// fixedDeltaTime and maximumDeltaTime.
#pragma once

namespace engine {

// The engine's own clock state, one per Engine.
struct TimeState {
    double time = 0;
    double unscaledTime = 0;
    double realtime = 0;
    double fixedTime = 0;
    double fixedAccumulator = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.f / 3.f;
    int frameCount = 0;
    bool inFixedStep = false;

    // Advances the clocks by one frame of real time.
    void BeginFrame(float realDeltaSeconds);
    // True while another fixed step is owed; advances the fixed clock by one step.
    bool TakeFixedStep();
};

// The readers are inline: game code reads them many times a frame.
class Time {
public:
    // Inside a fixed step deltaTime reads as the fixed step, as physics code expects.
    static float deltaTime() { return state_->inFixedStep ? state_->fixedDeltaTime : state_->deltaTime; }
    static float unscaledDeltaTime() { return state_->unscaledDeltaTime; }
    static float time() { return static_cast<float>(state_->inFixedStep ? state_->fixedTime : state_->time); }
    static float unscaledTime() { return static_cast<float>(state_->unscaledTime); }
    static float realtimeSinceStartup() { return static_cast<float>(state_->realtime); }
    static float fixedTime() { return static_cast<float>(state_->fixedTime); }
    static float timeScale() { return state_->timeScale; }
    static void set_timeScale(float scale);
    static float fixedDeltaTime() { return state_->fixedDeltaTime; }
    static void set_fixedDeltaTime(float seconds) { state_->fixedDeltaTime = seconds; }
    static float maximumDeltaTime() { return state_->maximumDeltaTime; }
    static void set_maximumDeltaTime(float seconds) { state_->maximumDeltaTime = seconds; }
    static int frameCount() { return state_->frameCount; }
    static bool inFixedTimeStep() { return state_->inFixedStep; }

private:
    friend class Engine;
    // The clocks of the engine that is current: it points this at its own as it becomes current.
    static constinit inline TimeState* state_ = nullptr;
};

}  // namespace engine

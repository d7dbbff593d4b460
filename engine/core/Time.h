// Time as the game reads it: scaled and unscaled frame time, the time scale, the fixed step and
// the frame count. The engine's frame advances it; game code only reads it and sets timeScale,
// fixedDeltaTime and maximumDeltaTime.
#pragma once

namespace engine {

class Time {
public:
    // Inside a fixed step deltaTime reads as the fixed step, as physics code expects.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static float fixedTime();
    static float timeScale();
    static void set_timeScale(float scale);
    static float fixedDeltaTime();
    static void set_fixedDeltaTime(float seconds);
    static float maximumDeltaTime();
    static void set_maximumDeltaTime(float seconds);
    static int frameCount();
    static bool inFixedTimeStep();
};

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

}  // namespace engine

#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

namespace {
TimeState& state() { return Engine::Current().time(); }
}  // namespace

void TimeState::BeginFrame(float realDeltaSeconds) {
    float real = std::max(0.f, realDeltaSeconds);
    ++frameCount;
    unscaledDeltaTime = real;
    unscaledTime += real;
    realtime += real;
    deltaTime = std::min(real, maximumDeltaTime) * timeScale;
    time += deltaTime;
    fixedAccumulator += deltaTime;
}

bool TimeState::TakeFixedStep() {
    // A hair of tolerance so steps of exactly one frame are not lost to rounding.
    if (fixedDeltaTime <= 0 || fixedAccumulator + 1e-7 < fixedDeltaTime) return false;
    fixedAccumulator -= fixedDeltaTime;
    fixedTime += fixedDeltaTime;
    return true;
}

float Time::deltaTime() {
    const TimeState& s = state();
    return s.inFixedStep ? s.fixedDeltaTime : s.deltaTime;
}
float Time::unscaledDeltaTime() { return state().unscaledDeltaTime; }
float Time::time() {
    const TimeState& s = state();
    return static_cast<float>(s.inFixedStep ? s.fixedTime : s.time);
}
float Time::unscaledTime() { return static_cast<float>(state().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(state().realtime); }
float Time::fixedTime() { return static_cast<float>(state().fixedTime); }
float Time::timeScale() { return state().timeScale; }
void Time::set_timeScale(float scale) { state().timeScale = std::max(0.f, scale); }
float Time::fixedDeltaTime() { return state().fixedDeltaTime; }
void Time::set_fixedDeltaTime(float seconds) { state().fixedDeltaTime = seconds; }
float Time::maximumDeltaTime() { return state().maximumDeltaTime; }
void Time::set_maximumDeltaTime(float seconds) { state().maximumDeltaTime = seconds; }
int Time::frameCount() { return state().frameCount; }
bool Time::inFixedTimeStep() { return state().inFixedStep; }

}  // namespace engine

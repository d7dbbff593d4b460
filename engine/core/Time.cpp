#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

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

void Time::set_timeScale(float scale) { state_->timeScale = std::max(0.f, scale); }

}  // namespace engine

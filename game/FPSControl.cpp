/*
 * Counts frames and real time until a window runs out, then writes the average rate and starts the
 * next window.
 */
#include "FPSControl.h"

#include <cmath>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Time.h"

void FPSControl::Awake() { engine::Application::set_targetFrameRate(30); }

void FPSControl::Update() {
    if (fpsText && isShowFPS) ShowFps();
}

void FPSControl::ShowFps() {
    const float frameTime = engine::Time::unscaledDeltaTime();
    leftTime -= frameTime;
    accumTime += frameTime;
    ++framesCount;
    if (leftTime > 0) return;
    // 15 frames in 0.5 seconds read as 30; a window in which no time passed reads 0 instead of
    // dividing by zero.
    const float fps = accumTime > 0 ? framesCount / accumTime : 0.f;
    if (fpsText) fpsText->set_text("FPS: " + std::to_string(std::lround(fps)));
    framesCount = 0;
    accumTime = 0;
    leftTime = updateTimeT;
}

/*
 * Steps the engine through a given number of game seconds in fixed frames of 1/30 s, drawing
 * nothing. Run checks the scene before the first frame and after each one, and the name remembered
 * there is the one the status line prints. Only the realtime option makes it wait between frames.
 */
#include "HeadlessFrontEnd.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ostream>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"

namespace {
constexpr float kFrameSeconds = 1.f / 30.f;
constexpr int kFramesPerStatus = 30 * 60;
}  // namespace

HeadlessFrontEnd::HeadlessFrontEnd(engine::Engine& engine, std::ostream& out, StatusFn status)
    : engine_(engine), out_(out), status_(std::move(status)) {}

void HeadlessFrontEnd::Run(const HeadlessOptions& options) {
    // The command line refuses other values; the clamp keeps the conversion defined for any caller.
    const double seconds = options.seconds >= 0.0 ? std::min(options.seconds, HeadlessOptions::kMaxSeconds) : 0.0;
    // Adding a half rounds to the nearest frame: 0.06 s is 1.8 frames and gives 2. NaN fails the
    // comparison above and runs none.
    const auto frames = static_cast<long long>(seconds * 30.0 + 0.5);
    auto next = std::chrono::steady_clock::now();
    ReportSceneChange();
    for (long long frame = 1; frame <= frames && !engine::Application::quitRequested(); ++frame) {
        engine_.Frame(kFrameSeconds);
        ReportSceneChange();
        if (frame % kFramesPerStatus == 0) ReportStatus();
        if (options.realtime) {
            // The deadline counts on from the start, so a late frame is made up for by shorter
            // waits after it.
            next += std::chrono::microseconds(33333);
            std::this_thread::sleep_until(next);
        }
    }
    engine::Application::DeliverQuit();
}

void HeadlessFrontEnd::ReportSceneChange() {
    const std::string& scene = engine_.scenes().activeScene().name();
    if (scene == lastScene_) return;
    lastScene_ = scene;
    out_ << "[scene] " << scene << std::endl;
}

void HeadlessFrontEnd::ReportStatus() {
    char clock[32];
    // Rounded to whole seconds: 3725 prints as 01:02:05.
    int seconds = static_cast<int>(engine_.time().unscaledTime + 0.5);
    std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    out_ << "[status] " << clock << " scene=" << lastScene_;
    if (status_) out_ << ' ' << status_();
    out_ << std::endl;
}

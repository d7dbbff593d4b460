// Starts SDL on its offscreen video driver, so desktop code runs with a real (invisible) window
// and event queue on a machine without a display. Tests skip when that driver is missing.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/platform/sdl/SdlRuntime.h"
#include "engine/platform/sdl/SdlWindow.h"

namespace desktop_test {

class SdlFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Application::Reset();
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string problem;
        runtime_ = engine::sdl::SdlRuntime::Start(problem);
        if (!runtime_) GTEST_SKIP() << "SDL's offscreen video driver is not available: " << problem;
        window_.emplace(engine::sdl::WindowOptions{200, 400, true});
    }
    void TearDown() override {
        window_.reset();
        runtime_.reset();
        unsetenv("SDL_VIDEODRIVER");
        engine::Application::Reset();
    }

    engine::sdl::SdlWindow& window() { return *window_; }

    engine::Engine engine_;  // pause and quit are delivered to the current engine's behaviours

private:
    std::unique_ptr<engine::sdl::SdlRuntime> runtime_;
    std::optional<engine::sdl::SdlWindow> window_;
};

}  // namespace desktop_test

// A small scene of the engine's own, shown until the game's scenes are registered: a camera
// looking down at a patch of ground with a few shapes (one circling), a health bar floating over
// one of them, and a screen with a title and a button, so a run shows every piece the desktop
// draws. A repeating timer ticks each second for the headless status line.
#pragma once

#include <string>

namespace engine {
class SceneManager;
}

inline constexpr const char* kDemoSceneName = "Demo";

void RegisterDemoScene(engine::SceneManager& scenes);
// The demo's part of the status line.
std::string DemoStatus();

// A small scene of the engine's own, shown until the game's scenes are registered: a few
// objects that move on tweens and timers so a run visibly does something.
#pragma once

#include <string>

namespace engine {
class SceneManager;
}

inline constexpr const char* kDemoSceneName = "Demo";

void RegisterDemoScene(engine::SceneManager& scenes);
// The demo's part of the status line.
std::string DemoStatus();

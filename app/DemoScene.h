// A small scene of the engine's own (`isleforge --scene Demo`, used by the desktop smoke test): a
// camera looking down at a patch of ground with a few shapes (one circling), a health bar floating
// over one of them, and a screen with a title and a button, so a run shows every piece the
// desktop draws.
#pragma once

#include <string>

namespace engine {
class SceneManager;
}

inline constexpr const char* kDemoSceneName = "Demo";

void RegisterDemoScene(engine::SceneManager& scenes);
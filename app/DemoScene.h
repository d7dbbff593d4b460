// A small scene of the engine's own (`isleforge --scene Demo`, used by the desktop smoke and
// effects tests): a camera looking down at a patch of ground with a few shapes (one circling with
// a trail behind it), a health bar floating over one of them, a dummy in a range ring that
// flashes white every second, a particle burst every second, and a screen with a title and a
// button, so a run shows every piece the desktop draws.
#pragma once

#include <string>

namespace engine {
class SceneManager;
}

inline constexpr const char* kDemoSceneName = "Demo";

void RegisterDemoScene(engine::SceneManager& scenes);
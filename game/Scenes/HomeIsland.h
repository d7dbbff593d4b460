// The island of the home scene: its managers, the registry and the stations below it. The home
// scene's builder calls it; tests build it alone.
#pragma once

namespace engine {
class Scene;
}

void BuildHomeIsland(engine::Scene& scene);

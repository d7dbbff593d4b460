/*
 * Builds a scene with the FabManager first, then the home island, then the caller's optional
 * additions, stepping no frame itself.
 */
#include "support/HomeIslandWorld.h"

#include "Managers/FabManager.h"
#include "Scenes/HomeIsland.h"
#include "engine/core/GameObject.h"

namespace hometest {

void BuildIsland(test::World& world, const std::function<void()>& extra) {
    world.Build([&](engine::Scene& scene) {
        engine::GameObject::Create("FabManager")->AddComponent<FabManager>();
        BuildHomeIsland(scene);
        if (extra) extra();
    });
}

}  // namespace hometest

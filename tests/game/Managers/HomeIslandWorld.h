// A home island with every manager, in the test world's data folder.
#pragma once

#include "Managers/FabManager.h"
#include "Managers/Storage.h"
#include "Scenes/HomeIsland.h"
#include "engine/core/GameObject.h"
#include "support/World.h"

namespace hometest {

inline void OpenIsland(test::World& world) {
    world.Build([](engine::Scene& scene) {
        engine::GameObject::Create("FabManager")->AddComponent<FabManager>();
        BuildHomeIsland(scene);
    });
    world.StepFrames(1);
}

}  // namespace hometest

// A home island with every manager, in the test world's data folder.
#pragma once

#include <functional>

#include "Managers/Storage.h"
#include "support/World.h"

namespace hometest {

// The island and what `extra` adds after it, created and loaded but not yet run a frame: what a
// save restored is still exactly as the load left it.
void BuildIsland(test::World& world, const std::function<void()>& extra = {});

inline void OpenIsland(test::World& world, const std::function<void()>& extra = {}) {
    BuildIsland(world, extra);
    world.StepFrames(1);
}

}  // namespace hometest

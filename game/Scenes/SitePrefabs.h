// The pooled templates of the construction sites and the refine machines: the cost sign on the
// ground, the blueprint and construction bubbles (world-canvas billboards), and the short effects
// (site smoke, the step-up smoke "Smoke_building", the upgrade flash "buildUpgrade", the reward
// sparkle of a product), each of which returns itself to the pool when it has played.
#pragma once

#include <vector>

#include "engine/core/Prefab.h"

class SitePrefabs {
public:
    SitePrefabs() = delete;

    static constexpr float kEffectSeconds = 1.f;

    // Child 0 the building's icon, child 1 the amount due.
    static const engine::Prefab& Sign();
    // A canvas group; child 0 the bubble, whose child 1 is the "0/1" text.
    static const engine::Prefab& BlueprintBubble();
    // Child 0 the progress fill.
    static const engine::Prefab& ConstructionBubble();
    static const engine::Prefab& Smoke();
    static const engine::Prefab& StepUpSmoke();
    static const engine::Prefab& UpgradeVfx();
    static const engine::Prefab& RewardVfx();
    // The pooled ones above (the signs and effects), for the pool's prefill list.
    static std::vector<const engine::Prefab*> All();
};

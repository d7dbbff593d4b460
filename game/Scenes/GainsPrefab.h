// The goods token templates "gain1" to "gain5" (one per kind: the model with its outline, the
// trail) and the bag's "Pallet", pooled by the object pool under those names.
#pragma once

#include <vector>

#include "Home/GainsType.h"
#include "engine/core/Prefab.h"

class GainsPrefab {
public:
    GainsPrefab() = delete;

    static const engine::Prefab& Template(GainsType type);
    static const engine::Prefab& Pallet();
    // Every template above, for the pool's prefill list.
    static std::vector<const engine::Prefab*> All();
};

// The effects a battle unit shows on itself, pooled under their names: "Heal" when it is healed
// and "Transport" when it comes back to life.
#pragma once

#include <array>

#include "engine/core/Prefab.h"

class UnitEffectPrefab {
public:
    UnitEffectPrefab() = delete;

    static const engine::Prefab& Heal();
    static const engine::Prefab& Transport();
    static std::array<const engine::Prefab*, 2> All() { return {&Heal(), &Transport()}; }
};

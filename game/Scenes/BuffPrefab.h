// The eight buff templates "Buff_Burn" to "Buff_Invincible", each a small marker over its unit,
// and the shield's two effects "Sheild_Add" and "Sheild_Break", pooled under those names.
#pragma once

#include <array>

#include "Battle/BuffController.h"
#include "Battle/BuffType.h"
#include "engine/core/Prefab.h"

class BuffPrefab {
public:
    BuffPrefab() = delete;

    static const engine::Prefab& Template(BuffType type);
    // In the order a BuffController keeps them: Burn first.
    static std::array<const engine::Prefab*, BuffController::kTemplates> All();
};

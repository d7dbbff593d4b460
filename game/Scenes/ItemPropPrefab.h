// The item cell's template "ItemProp": a square cell whose background carries the icon and the
// count, with the cloth and engine preview cells and the partner card group laid over it, hidden
// until an item needs them, and the picture lists of every kind.
#pragma once

#include "engine/core/Prefab.h"

class ItemPropPrefab {
public:
    static constexpr float kCellSize = 160;

    ItemPropPrefab() = delete;

    static const engine::Prefab& Template();
};

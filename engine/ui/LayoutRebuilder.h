// Runs automatic layout over one tree (see LayoutInterfaces.h for the order). The UI rebuilds
// dirty trees by itself once a frame, in the late-update phase; game code calls
// ForceRebuildLayoutImmediate when it must read sizes that a layout sets in the same frame.
#pragma once

#include "engine/ui/RectTransform.h"

namespace engine {

class LayoutRebuilder {
public:
    // Lays out the tree under `layoutRoot` now, whether or not it was marked dirty.
    static void ForceRebuildLayoutImmediate(RectTransform* layoutRoot);
    // Marks the layout around `rect` for the next rebuild (the topmost group above it, or its
    // own controllers).
    static void MarkLayoutForRebuild(RectTransform* rect);
};

}  // namespace engine

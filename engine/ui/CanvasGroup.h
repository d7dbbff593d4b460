// CanvasGroup: settings shared by a whole subtree. Its alpha multiplies the alpha of everything
// below it; a group that is not interactable makes the widgets below it ignore the pointer (they
// still catch it, so nothing behind them gets it); one that does not block raycasts lets the
// pointer pass through its subtree. Groups combine down the tree unless a group ignores the
// groups above it. Groups do not change the graphics' own colours.
#pragma once

#include "engine/ui/UiBehaviour.h"

namespace engine {

class GameObject;

class CanvasGroup : public UiBehaviour {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    Role uiRole() const override { return Role::CanvasGroup; }
};

// Whether every enabled group from `object` up allows interaction (up to a group that ignores
// its parents).
bool GroupsAllowInteraction(const GameObject* object);

}  // namespace engine

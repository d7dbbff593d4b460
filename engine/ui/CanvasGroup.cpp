/*
 * Decides whether an object may be interacted with by asking the CanvasGroups on it and its
 * ancestors.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine {

bool GroupsAllowInteraction(const GameObject* object) {
    for (const GameObject* o = object; o; o = o->parent()) {
        for (const auto& component : o->components()) {
            auto* group = dynamic_cast<const CanvasGroup*>(component.get());
            if (!group || !group->isActiveAndEnabled()) continue;
            // Tested before ignoreParentGroups: a group that ignores its parents can still forbid
            // interaction itself.
            if (!group->interactable) return false;
            if (group->ignoreParentGroups) return true;
        }
    }
    return true;
}

}  // namespace engine

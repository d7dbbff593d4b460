/*
 * Looks up the object's RectTransform on first use and keeps it; a failed search is not
 * remembered, so a later call searches again.
 */
#include "engine/ui/UiBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* UiBehaviour::rectTransform() const {
    if (RectTransform* rect = rect_.get()) return rect;
    RectTransform* rect = GetComponent<RectTransform>();
    rect_ = rect;
    return rect;
}

void UiBehaviour::EnsureRectTransform() {
    if (!rectTransform()) rect_ = gameObject()->AddComponent<RectTransform>();
}

}  // namespace engine

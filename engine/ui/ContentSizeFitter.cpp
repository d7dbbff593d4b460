/*
 * Resizes the component's own rectangle, one axis at a time, to the minimum or preferred size that
 * LayoutUtility reports. Enabling and disabling add and remove it as a watched layout, and both
 * mark the rectangle dirty.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutHash.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void ContentSizeFitter::Fit(int axis) {
    FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    if (mode == FitMode::Unconstrained) return;
    RectTransform* rect = rectTransform();
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, axis)
                                          : LayoutUtility::GetPreferredSize(*rect, axis);
    rect->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
}

bool ContentSizeFitter::LayoutInputsChanged() {
    LayoutHash hash;
    hash.Add(static_cast<int>(horizontalFit)).Add(static_cast<int>(verticalFit));
    bool changed = hash.value() != inputsHash_;
    inputsHash_ = hash.value();
    return changed;
}

void ContentSizeFitter::OnEnable() {
    UiSystem& ui = UiSystem::Current();
    ui.AddWatchedLayout(this);
    // Called for its side effect: it stores the hash of the current modes, so the next check
    // reports only edits made after enabling.
    LayoutInputsChanged();
    ui.MarkLayoutDirty(rectTransform());
}

void ContentSizeFitter::OnDisable() {
    UiSystem& ui = UiSystem::Current();
    ui.RemoveWatchedLayout(this);
    ui.MarkLayoutDirty(rectTransform());
}

}  // namespace engine

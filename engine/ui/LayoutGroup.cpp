/*
 * Holds what the layout groups share: collecting children, storing totals per axis, placing a
 * child and detecting changes. The horizontal calculation fills the child list that the later
 * steps of a rebuild reuse, so it has to run first. Between rebuilds, LayoutInputsChanged compares
 * a hash of settings and children with the stored one, while enabling and disabling register the
 * group with the UI and mark its layout dirty.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutHash.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void LayoutGroup::CalculateLayoutInputHorizontal() {
    rectChildren_.clear();
    GameObject* self = gameObject();
    for (int i = 0; i < self->childCount(); ++i) {
        GameObject* child = self->GetChild(i);
        if (LayoutUtility::TakesPartInLayout(*child)) rectChildren_.push_back(child->GetComponent<RectTransform>());
    }
}

Rect LayoutGroup::ownRect() const { return rectTransform()->rect(); }

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    totalMin_[axis] = min;
    totalPreferred_[axis] = preferred;
    totalFlexible_[axis] = flexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    return axis == 0 ? AnchorColumn(childAlignment) : AnchorRow(childAlignment);
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float requiredSpace = requiredSpaceWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
    float availableSpace = ownRect().size()[axis];
    float surplusSpace = availableSpace - requiredSpace;
    // With a width of 300, content of 100 and padding of 10 on each side, the surplus is 180, so
    // centred content starts at 100. Content that doesn't fit makes the surplus negative, and any
    // alignment other than 0 then moves the start back.
    return (axis == 0 ? padding.left : padding.top) + surplusSpace * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size, float scaleFactor) {
    Vector2 anchor = child.anchorMin();
    // The vertical anchor is 1 because y grows upwards and positions are measured down from the
    // top.
    anchor[axis] = axis == 0 ? 0.f : 1.f;
    Vector2 anchorMax = child.anchorMax();
    anchorMax[axis] = anchor[axis];
    child.set_anchorMin(anchor);
    child.set_anchorMax(anchorMax);
    Vector2 sizeDelta = child.sizeDelta();
    sizeDelta[axis] = size;
    child.set_sizeDelta(sizeDelta);
    Vector2 anchored = child.anchoredPosition();
    float pivot = child.pivot()[axis];
    // Converts an edge distance to the pivot's position, scaled so that the visible edge lands on
    // pos. For a pos of 10, a size of 40, a pivot of 0.5 and a scale of 1, x is 30 and y is -30.
    anchored[axis] = axis == 0 ? pos + size * pivot * scaleFactor : -pos - size * (1 - pivot) * scaleFactor;
    child.set_anchoredPosition(anchored);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
    SetChildAlongAxis(child, axis, pos, child.sizeDelta()[axis]);
}

bool LayoutGroup::LayoutInputsChanged() {
    LayoutHash hash;
    hash.Add(padding.left).Add(padding.right).Add(padding.top).Add(padding.bottom);
    hash.Add(static_cast<int>(childAlignment));
    HashSettings(hash);
    GameObject* self = gameObject();
    hash.Add(self->childCount());
    for (int i = 0; i < self->childCount(); ++i) {
        GameObject* child = self->GetChild(i);
        // Index and generation together identify the child, and the running hash depends on order,
        // so replacing or reordering children counts as a change.
        hash.Add(static_cast<std::uint64_t>(child->handle().index) << 32 | child->handle().generation);
        hash.Add(child->activeSelf());
        if (const LayoutElement* element = child->GetComponent<LayoutElement>()) element->HashInputs(hash);
    }
    bool changed = hash.value() != inputsHash_;
    // Stored on every call, so one change is reported once.
    inputsHash_ = hash.value();
    return changed;
}

void LayoutGroup::OnEnable() {
    UiSystem& ui = UiSystem::Current();
    ui.AddWatchedLayout(this);
    LayoutInputsChanged();  // the rebuild below covers the inputs as they are now
    ui.MarkLayoutDirty(rectTransform());
}

void LayoutGroup::OnDisable() {
    UiSystem& ui = UiSystem::Current();
    ui.RemoveWatchedLayout(this);
    ui.MarkLayoutDirty(rectTransform());
}

}  // namespace engine

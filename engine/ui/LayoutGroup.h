// LayoutGroup: the base of the groups that place their children (horizontal, vertical, grid).
// Children take part when active and not ignoring layout; a group moves them by setting their
// anchors to its top-left corner and their anchored positions. The group is itself a layout
// element whose sizes sum its children's. Settings are plain fields: the UI compares them (and
// the set of children) once a frame and lays the group out again when they changed.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class LayoutHash;

class LayoutGroup : public UiBehaviour, public ILayoutElement, public ILayoutGroup, public IWatchedLayout {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    void CalculateLayoutInputHorizontal() override;
    float minWidth() const override { return totalMin_[0]; }
    float preferredWidth() const override { return totalPreferred_[0]; }
    float flexibleWidth() const override { return totalFlexible_[0]; }
    float minHeight() const override { return totalMin_[1]; }
    float preferredHeight() const override { return totalPreferred_[1]; }
    float flexibleHeight() const override { return totalFlexible_[1]; }

    bool LayoutInputsChanged() override;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // The children laid out, as found by the last horizontal calculation.
    const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }
    Rect ownRect() const;
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    float totalMin(int axis) const { return totalMin_[axis]; }
    float totalPreferred(int axis) const { return totalPreferred_[axis]; }
    float totalFlexible(int axis) const { return totalFlexible_[axis]; }
    // Where content `requiredSpaceWithoutPadding` long starts along the axis, by the alignment.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const;
    // Places a child `pos` from the group's left (axis 0) or top (axis 1) edge, optionally sized.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size, float scaleFactor = 1);
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos);
    virtual void HashSettings(LayoutHash& hash) const = 0;

private:
    std::vector<RectTransform*> rectChildren_;
    float totalMin_[2] = {0, 0};
    float totalPreferred_[2] = {0, 0};
    float totalFlexible_[2] = {0, 0};
    std::uint64_t inputsHash_ = 0;
};

}  // namespace engine

/*
 * Implements the two passes shared by rows and columns. CalcAlongAxis turns the children's sizes
 * into the group's min, preferred and flexible totals for one axis, and SetChildrenAlongAxis later
 * reads those totals back to share out the group's real size, so the calculation for an axis has
 * to come before its placement. Both get their numbers from GetChildSizes and walk the same child
 * list, which keeps the totals and the placed slots in agreement. Each pass has one branch for the
 * stacking direction and one for the direction across it.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include "engine/core/Transform.h"
#include "engine/ui/LayoutHash.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {

// A setting missing here could change without the group being laid out again, because only the
// hash is compared.
void HorizontalOrVerticalLayoutGroup::HashSettings(LayoutHash& hash) const {
    hash.Add(spacing).Add(childForceExpandWidth).Add(childForceExpandHeight).Add(childControlWidth);
    hash.Add(childControlHeight).Add(childScaleWidth).Add(childScaleHeight);
}

void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const {
    // An uncontrolled child has min equal to preferred, so its slot can't shrink below its own
    // size.
    if (!controlSize) {
        min = child.sizeDelta()[axis];
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Applied after both branches, so an uncontrolled child also gets a growing slot, though its
    // rectangle keeps its size.
    if (forceExpand) flexible = Mathf::Max(flexible, 1.f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float combinedPadding = axis == 0 ? padding.horizontal() : padding.vertical();
    bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
    bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float sumMin = combinedPadding, sumPreferred = combinedPadding, sumFlexible = 0;
    // Across the group's direction the largest child decides; along it sizes add up.
    bool alongOtherAxis = isVertical ^ (axis == 1);
    const auto& children = rectChildren();
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        // All three sizes are scaled, the flexible share too, because placement multiplies the
        // finished slot by the same scale when it advances.
        if (useScale) {
            float scale = child->transform()->localScale()[axis];
            min *= scale;
            preferred *= scale;
            flexible *= scale;
        }
        if (alongOtherAxis) {
            // The running maximum starts at the padding, so padding goes into each candidate
            // rather than being added at the end.
            sumMin = Mathf::Max(min + combinedPadding, sumMin);
            sumPreferred = Mathf::Max(preferred + combinedPadding, sumPreferred);
            sumFlexible = Mathf::Max(flexible, sumFlexible);
        } else {
            sumMin += min + spacing;
            sumPreferred += preferred + spacing;
            sumFlexible += flexible;
        }
    }
    // The loop adds a gap after every child, so the last one is taken off; without children there
    // is none to remove. Children of 50 and 30 with spacing 5 and padding 20 give 20 + 55 + 35 - 5
    // = 105.
    if (!alongOtherAxis && !children.empty()) {
        sumMin -= spacing;
        sumPreferred -= spacing;
    }
    // Keeps the preferred total from falling below the min total, so the range that placement
    // interpolates over is never negative.
    sumPreferred = Mathf::Max(sumMin, sumPreferred);
    SetLayoutInputForAxis(sumMin, sumPreferred, sumFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    float size = ownRect().size()[axis];
    bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
    bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float alignment = GetAlignmentOnAxis(axis);
    bool alongOtherAxis = isVertical ^ (axis == 1);
    const auto& children = rectChildren();
    auto scaleOf = [&](const RectTransform& child) {
        return useScale ? child.transform()->localScale()[axis] : 1.f;
    };

    if (alongOtherAxis) {
        float innerSize = size - (axis == 0 ? padding.horizontal() : padding.vertical());
        for (RectTransform* child : children) {
            float min, preferred, flexible;
            GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
            float scale = scaleOf(*child);
            // A flexible child fills the inner size, others stop at their preferred size, and
            // neither goes under its min. With 180 inside the padding and a preferred size of 120,
            // the slot is 180 if flexible and 120 if not.
            float requiredSpace = Mathf::Clamp(innerSize, min, flexible > 0 ? size : preferred);
            float startOffset = GetStartOffset(axis, requiredSpace * scale);
            if (controlSize) {
                SetChildAlongAxis(*child, axis, startOffset, requiredSpace, scale);
            } else {
                // The slot may be larger than the child, which is then aligned within it: a slot
                // of 180 and a child of 100, centred, give an offset of 40.
                float offsetInCell = (requiredSpace - child->sizeDelta()[axis]) * alignment;
                SetChildAlongAxis(*child, axis, startOffset + offsetInCell, child->sizeDelta()[axis], scale);
            }
        }
        return;
    }

    float pos = axis == 0 ? padding.left : padding.top;
    float itemFlexibleMultiplier = 0;
    float surplusSpace = size - totalPreferred(axis);
    if (surplusSpace > 0) {
        // Alignment moves the whole block only when no child can absorb the surplus.
        // GetStartOffset adds the padding itself, so it is taken out of the total first.
        if (totalFlexible(axis) == 0)
            pos = GetStartOffset(axis, totalPreferred(axis) - (axis == 0 ? padding.horizontal() : padding.vertical()));
        else if (totalFlexible(axis) > 0)
            itemFlexibleMultiplier = surplusSpace / totalFlexible(axis);
    }
    // Between the min and preferred totals every child shrinks by the same fraction.
    float minMaxLerp = 0;
    // The check avoids dividing by zero when the totals are equal. With a min of 100, a preferred
    // total of 200 and a size of 150, the fraction is 0.5.
    if (totalMin(axis) != totalPreferred(axis))
        minMaxLerp = Mathf::Clamp01((size - totalMin(axis)) / (totalPreferred(axis) - totalMin(axis)));
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        float scale = scaleOf(*child);
        // Surplus is added on top of the preferred size. Two children preferring 100 each, with
        // shares 1 and 3 in a group of 300 without padding or spacing, get 25 per share and end up
        // 125 and 175 long.
        float childSize = Mathf::Lerp(min, preferred, minMaxLerp) + flexible * itemFlexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(*child, axis, pos, childSize, scale);
        } else {
            float offsetInCell = (childSize - child->sizeDelta()[axis]) * alignment;
            SetChildAlongAxis(*child, axis, pos + offsetInCell, child->sizeDelta()[axis], scale);
        }
        // Advances by the slot rather than the child's own size, so space around an uncontrolled
        // child is kept.
        pos += childSize * scale + spacing;
    }
}

}  // namespace engine

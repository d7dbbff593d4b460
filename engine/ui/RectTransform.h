// RectTransform: the rectangle of a UI object, added beside its Transform. The rectangle is set
// by anchors (fractions of the parent's rectangle), a pivot (the point of the rectangle the
// position refers to), the anchored position (the pivot's offset from the anchor reference
// point) and the size delta (the size beyond what the anchors span), as a C#-style engine has it.
//
// The Transform's local x and y are derived from these and kept in step: write either one and
// the other follows (a tween or a script moving transform().localPosition moves the anchored
// position). When the parent's rectangle changes size, children keep their anchored positions
// and stretched children resize. Sizes that change notify the UI's layout (engine/ui/UiSystem.h).
//
// Not here: drawing, hit testing (CanvasSpace.h) and layout rules (layout groups).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Math.h"

namespace engine {

class RectTransform final : public Component {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    Vector2 anchorMin() const { return anchorMin_; }
    void set_anchorMin(Vector2 value);
    Vector2 anchorMax() const { return anchorMax_; }
    void set_anchorMax(Vector2 value);
    Vector2 pivot() const { return pivot_; }
    void set_pivot(Vector2 value);
    Vector2 anchoredPosition() const;
    void set_anchoredPosition(Vector2 value);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void set_sizeDelta(Vector2 value);
    // The lower-left and upper-right corners relative to the lower-left and upper-right anchors.
    Vector2 offsetMin() const;
    void set_offsetMin(Vector2 value);
    Vector2 offsetMax() const;
    void set_offsetMax(Vector2 value);

    // In local space: the pivot is the origin.
    Rect rect() const;
    // Bottom-left, top-left, top-right, bottom-right.
    void GetLocalCorners(Vector3 (&corners)[4]) const;
    void GetWorldCorners(Vector3 (&corners)[4]) const;

    // Makes the size along the axis `size` whatever the parent's size is now.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors the rectangle to one edge of the parent, `inset` away from it, `size` long.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Takes in a move of the Transform or a new parent now (reads do it by themselves).
    void ForceUpdateRectTransforms() const { Sync(); }

    // The parent's RectTransform, if the parent has one.
    RectTransform* parentRect() const;
    // True when the size follows the parent's size along some axis.
    bool stretches() const { return anchorMin_.x != anchorMax_.x || anchorMin_.y != anchorMax_.y; }

private:
    Vector2 ReferencePoint() const;
    // Takes in a move of the Transform or a new parent made behind this rectangle's back.
    void Sync() const;
    void WriteTransform() const;
    void ReanchorChildren();
    void SizeChanged();
    // Applies a change of anchors or pivot, which moves the rectangle and may resize it.
    template <class Fn> void Reshape(Fn&& change);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.f, 100.f};

    // What was last written to the Transform, to tell a foreign write from our own.
    mutable Vector2 anchoredPosition_;
    mutable Vector2 writtenLocal_;
    mutable Vector2 writtenReference_;
    mutable Object::Handle writtenParent_;
    mutable bool synced_ = false;
    // The parent's rectangle, looked up again when the parent changes.
    mutable Object::Handle cachedParent_;
    mutable Ref<RectTransform> cachedParentRect_;
    mutable bool cachedParentHadRect_ = false;
};

}  // namespace engine

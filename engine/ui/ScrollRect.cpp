/*
 * Moves a content rectangle within a view in response to drags, the wheel and normalized positions
 * set by code. The work is done on bounds held in the view's local space, which UpdateBounds must
 * refresh before they are used and after the content moves. OnBeginDrag records the starting
 * points OnDrag measures from, and both OnDrag and LateUpdate use CalculateOffset to find a gap at
 * an edge. LateUpdate also runs the motion after release, tracks velocity during a drag, and
 * reports changes by comparing with the state it saved before.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasSpace.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// How far content dragged `overStretching` past an edge moves: less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
    // The result keeps the sign and stays below the view's size. In a view of 100, going 100 past
    // the edge moves the content about 35, and 1000 past about 85.
    return (1 - (1 / ((std::abs(overStretching) * 0.55f / viewSize) + 1))) * viewSize * Mathf::Sign(overStretching);
}

}  // namespace

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return rectTransform();
}

// Layout can change the content's size, so callers run this before they refresh the bounds.
void ScrollRect::EnsureLayoutHasRebuilt() { UiSystem::Current().UpdateLayout(); }

void ScrollRect::UpdateBounds() {
    RectTransform* view = viewRect();
    Rect viewRectangle = view->rect();
    viewBounds_ = {viewRectangle.min(), viewRectangle.max()};
    RectTransform* c = content.get();
    if (!c) {
        contentBounds_ = {};
        return;
    }
    // The content's corners in the view's space.
    view->ForceUpdateRectTransforms();
    c->ForceUpdateRectTransforms();
    // The matrices come from the Transforms, so both rectangles had to take in pending moves
    // first. Going through them makes scale and rotation count in the bounds.
    Matrix4x4 toView = view->transform()->worldToLocalMatrix() * c->transform()->localToWorldMatrix();
    Vector3 corners[4];
    c->GetLocalCorners(corners);
    Vector2 lo(Mathf::Infinity, Mathf::Infinity), hi(-Mathf::Infinity, -Mathf::Infinity);
    for (const Vector3& corner : corners) {
        Vector3 p = toView.MultiplyPoint3x4(corner);
        lo = Vector2::Min(lo, Vector2(p.x, p.y));
        hi = Vector2::Max(hi, Vector2(p.x, p.y));
    }
    // Content smaller than the view counts as view-sized, grown about its pivot.
    Vector2 size = hi - lo;
    Vector2 centre = (lo + hi) * 0.5f;
    Vector2 pivot = c->pivot();
    Vector2 excess = viewBounds_.size() - size;
    for (int axis = 0; axis < 2; ++axis) {
        if (excess[axis] > 0) {
            // Shifts the centre so that the pivot's side stays fixed. Content from -60 to 0 with
            // pivot 1 in a view of 100 has an excess of 40: the centre goes from -30 to -50 and
            // the bounds become -100 to 0.
            centre[axis] -= excess[axis] * (pivot[axis] - 0.5f);
            size[axis] = viewBounds_.size()[axis];
        }
    }
    contentBounds_ = {centre - size * 0.5f, centre + size * 0.5f};
}

// Returns the correction to add so that content moved by `delta` leaves no gap at an edge. With
// the view from 0 to 100 and the content from 10 to 210, it is -10. UpdateBounds makes the content
// at least as large as the view, so only one side of an axis can show a gap. The 0.001 margin
// keeps rounding from counting as one.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Vector2 min = contentBounds_.min + delta, max = contentBounds_.max + delta;
    if (horizontal) {
        float maxOffset = viewBounds_.max.x - max.x;
        float minOffset = viewBounds_.min.x - min.x;
        if (minOffset < -0.001f) offset.x = minOffset;
        else if (maxOffset > 0.001f) offset.x = maxOffset;
    }
    if (vertical) {
        float maxOffset = viewBounds_.max.y - max.y;
        float minOffset = viewBounds_.min.y - min.y;
        if (maxOffset > 0.001f) offset.y = maxOffset;
        else if (minOffset < -0.001f) offset.y = minOffset;
    }
    return offset;
}

// The content must be set. An axis that is switched off keeps its current position, whatever the
// caller asks for.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content.get();
    Vector2 current = c->anchoredPosition();
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position.x != current.x || position.y != current.y) {
        c->set_anchoredPosition(position);
        UpdateBounds();
    }
}

// Content still gliding from an earlier drag stops here, before a new drag has begun.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = Vector2::zero(); }

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (!isActiveAndEnabled() || !content) return;
    UpdateBounds();
    pointerStartLocalCursor_ = Vector2::zero();
    CanvasSpace::ScreenPointToLocalPoint(*viewRect(), eventData.position, pointerStartLocalCursor_);
    contentStartPosition_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!dragging_ || !isActiveAndEnabled() || !content) return;
    Vector2 localCursor;
    if (!CanvasSpace::ScreenPointToLocalPoint(*viewRect(), eventData.position, localCursor)) return;
    UpdateBounds();
    // Measured from the start of the drag rather than the last event, so corrections at an edge do
    // not add up and the content follows the pointer back exactly.
    Vector2 position = contentStartPosition_ + (localCursor - pointerStartLocalCursor_);
    // The bounds describe the content where it is now, so the offset is asked for the step from
    // there.
    Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    position += offset;
    // The full correction has just put the content at the edge; the elastic type gives part of it
    // back. At 100 past the edge in a view of 100, about 35 remains.
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& data) {
    if (!isActiveAndEnabled() || !content) return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    // The wheel turned up shows what is above: the content moves down.
    Vector2 delta = data.scrollDelta;
    delta.y *= -1;
    // With one axis in use, the stronger wheel direction drives it, so a sideways wheel can scroll
    // a vertical list.
    if (vertical && !horizontal) {
        if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    // Read by the next LateUpdate, which springs back more slowly while the wheel is turning.
    if (data.IsScrolling()) scrolling_ = true;
    Vector2 position = content->anchoredPosition() + delta * scrollSensitivity;
    // Only the clamped type is corrected at once. An elastic one may pass the edge here and is
    // pulled back in LateUpdate.
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->anchoredPosition());
    SetContentAnchoredPosition(position);
    UpdateBounds();
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    UpdateBounds();
    float deltaTime = Time::unscaledDeltaTime();
    Vector2 offset = CalculateOffset(Vector2::zero());
    bool moving = velocity_.x != 0 || velocity_.y != 0;
    // Skipped during a drag, when the pointer decides the position.
    if (!dragging_ && deltaTime > 0 && (offset.x != 0 || offset.y != 0 || moving)) {
        Vector2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && offset[axis] != 0) {
                // Spring back toward the edge.
                float speed = velocity_[axis];
                float smoothTime = scrolling_ ? elasticity * 3 : elasticity;
                // The target is the current position plus the offset, the nearest place without a
                // gap. The speed is passed in and comes back updated, so the spring carries on
                // from the velocity of the drag.
                position[axis] = Mathf::SmoothDamp(c->anchoredPosition()[axis], c->anchoredPosition()[axis] + offset[axis],
                                                   speed, smoothTime, Mathf::Infinity, deltaTime);
                if (std::abs(speed) < 1) speed = 0;
                velocity_[axis] = speed;
            } else if (inertia) {
                // Raising the rate to the elapsed time makes the slowdown independent of the frame
                // rate: at a rate of 0.25, half a second halves the velocity, in one frame or in
                // many. Below 1 unit per second it counts as stopped.
                velocity_[axis] *= std::pow(decelerationRate, deltaTime);
                if (std::abs(velocity_[axis]) < 1) velocity_[axis] = 0;
                position[axis] += velocity_[axis] * deltaTime;
            } else {
                velocity_[axis] = 0;
            }
        }
        if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && deltaTime > 0) {
        // Uses the position saved by an earlier LateUpdate, so this must come before
        // UpdatePrevData. The blend smooths uneven pointer moves: a frame of 0.02 seconds gives
        // the new velocity a weight of 0.2.
        Vector2 newVelocity = (c->anchoredPosition() - prevPosition_) / deltaTime;
        velocity_ = Vector2::LerpUnclamped(velocity_, newVelocity, Mathf::Clamp01(deltaTime * 10));
    }
    if (!hasPrevData_ || !(viewBounds_ == prevViewBounds_) || !(contentBounds_ == prevContentBounds_) ||
        !(c->anchoredPosition() == prevPosition_)) {
        bool first = !hasPrevData_;
        // Saved before the listeners run, so content moved by a listener differs from the saved
        // state and is reported by the next LateUpdate. The first pass only saves, as there is
        // nothing to compare with.
        UpdatePrevData();
        if (!first) onValueChanged.Invoke(normalizedPosition());
    }
    scrolling_ = false;
}

void ScrollRect::UpdatePrevData() {
    prevPosition_ = content ? content->anchoredPosition() : Vector2::zero();
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    hasPrevData_ = true;
}

void ScrollRect::OnDisable() {
    // OnDrag does nothing until a new OnBeginDrag, so a drag cut off here does not resume when the
    // component is enabled again.
    dragging_ = false;
    scrolling_ = false;
    velocity_ = Vector2::zero();
}

// 0 means the lower or left edges meet, 1 the upper or right ones. With the view from 0 to 100 and
// the content from -50 to 250, it is 50 / 200 = 0.25. Content past an edge gives values outside 0
// to 1.
float ScrollRect::NormalizedPosition(int axis) {
    if (!content) return 0;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    float contentSize = contentBounds_.size()[axis], viewSize = viewBounds_.size()[axis];
    // Content that fits has no hidden length to divide by, so the answer is one end or the other.
    if (contentSize <= viewSize || Mathf::Approximately(contentSize, viewSize))
        return viewBounds_.min[axis] > contentBounds_.min[axis] ? 1.f : 0.f;
    return (viewBounds_.min[axis] - contentBounds_.min[axis]) / (contentSize - viewSize);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    if (!content) return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    float hiddenLength = contentBounds_.size()[axis] - viewBounds_.size()[axis];
    // The reverse of NormalizedPosition: 0.25 with a hidden length of 200 puts the content's min
    // edge 50 below the view's. The value is not clamped.
    float contentMin = viewBounds_.min[axis] - value * hiddenLength;
    Vector2 anchored = content->anchoredPosition();
    float target = anchored[axis] + contentMin - contentBounds_.min[axis];
    if (std::abs(anchored[axis] - target) > 0.01f) {
        anchored[axis] = target;
        // Goes to the content directly, so an axis switched off for the user can still be set from
        // code.
        content->set_anchoredPosition(anchored);
        velocity_[axis] = 0;
        UpdateBounds();
    }
}

Vector2 ScrollRect::normalizedPosition() { return {NormalizedPosition(0), NormalizedPosition(1)}; }

void ScrollRect::set_normalizedPosition(Vector2 position) {
    // Each call refreshes the bounds itself, so the second one works from the result of the first.
    SetNormalizedPosition(position.x, 0);
    SetNormalizedPosition(position.y, 1);
}

}  // namespace engine

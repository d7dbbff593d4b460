/*
 * Computes a rectangle on demand from its parent's size and keeps its anchored position and its
 * Transform in agreement. Sync pulls in outside changes by comparing the Transform and the parent
 * with what was last written, and WriteTransform pushes the anchored position out. Changes of
 * shape go through Reshape, which syncs, applies the change, writes, and then passes the effect
 * down to the children and, for a new size, to UiSystem.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
// No parent gives the default handle, so a root object compares equal to itself from call to call.
Object::Handle HandleOf(const GameObject* object) { return object ? object->handle() : Object::Handle{}; }
}  // namespace

RectTransform* RectTransform::parentRect() const {
    GameObject* parent = gameObject()->parent();
    Object::Handle handle = HandleOf(parent);
    // The second test catches a parent that stayed the same while its remembered rectangle went
    // away.
    if (handle != cachedParent_ || (cachedParentHadRect_ && !cachedParentRect_)) {
        cachedParent_ = handle;
        cachedParentRect_ = parent ? parent->GetComponent<RectTransform>() : nullptr;
        cachedParentHadRect_ = cachedParentRect_ != nullptr;
    }
    return cachedParentRect_.get();
}

// Walks up the parents, each asking the next for its size. In a parent 800 wide, anchors 0 and 1
// with a size delta of -20 give 780, and a pivot of 0.5 puts the left edge at -390. Without a
// parent rectangle the size is the size delta alone.
Rect RectTransform::rect() const {
    Vector2 parentSize = Vector2::zero();
    if (const RectTransform* parent = parentRect()) parentSize = parent->rect().size();
    Vector2 size = parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
    return Rect(-pivot_ * size, size);
}

Vector2 RectTransform::ReferencePoint() const {
    const RectTransform* parent = parentRect();
    if (!parent) return Vector2::zero();
    Vector2 parentSize = parent->rect().size();
    Vector2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;  // the anchors' point under the pivot
    // Local positions count from the parent's pivot, so that is subtracted. With a parent 200
    // wide, its pivot at 0.5 and both anchors at 1, the point is 200 * 0.5 = 100, the right edge.
    return parentSize * (anchor - parent->pivot_);
}

void RectTransform::Sync() const {
    Vector3 local = transform()->localPosition();
    Vector2 current(local.x, local.y);
    Object::Handle parent = HandleOf(gameObject()->parent());
    bool moved = current.x != writtenLocal_.x || current.y != writtenLocal_.y;
    if (!synced_) {
        // A fresh object (still at the origin) starts at anchored position (0, 0), as a new UI
        // object does; one placed before it got its rectangle keeps its place.
        synced_ = true;
        writtenParent_ = parent;
        writtenReference_ = ReferencePoint();
        writtenLocal_ = current;
        if (current.x == 0 && current.y == 0) WriteTransform();
        else anchoredPosition_ = current - writtenReference_;
        return;
    }
    if (parent != writtenParent_) {
        // Reparented: a changed local position means the world pose was kept, otherwise the
        // anchored position stays as it was under the old parent.
        writtenParent_ = parent;
        if (moved) {
            writtenReference_ = ReferencePoint();
            writtenLocal_ = current;
            anchoredPosition_ = current - writtenReference_;
        } else {
            WriteTransform();
        }
        return;
    }
    if (moved) {
        // The old reference is used on purpose: the outside move was made relative to it, even if
        // the parent has resized since. With reference 100 and local 110 moved to 115, the
        // anchored position becomes 15.
        anchoredPosition_ = current - writtenReference_;
        writtenLocal_ = current;
    }
}

void RectTransform::WriteTransform() const {
    writtenParent_ = HandleOf(gameObject()->parent());
    writtenReference_ = ReferencePoint();
    // The record is updated along with the Transform, so the next Sync does not take this write
    // for an outside move.
    writtenLocal_ = writtenReference_ + anchoredPosition_;
    Vector3 local = transform()->localPosition();
    if (local.x != writtenLocal_.x || local.y != writtenLocal_.y)
        transform()->set_localPosition(Vector3(writtenLocal_.x, writtenLocal_.y, local.z));
}

Vector2 RectTransform::anchoredPosition() const {
    Sync();
    return anchoredPosition_;
}

void RectTransform::set_anchoredPosition(Vector2 value) {
    Sync();
    anchoredPosition_ = value;
    WriteTransform();
}

template <class Fn>
void RectTransform::Reshape(Fn&& change) {
    // A pending outside move must be taken in before the change, while the old reference point
    // still applies.
    Sync();
    Vector2 oldSize = rect().size();
    Vector2 oldPivot = pivot_;
    change();
    WriteTransform();
    Vector2 newSize = rect().size();
    // A new size affects children and layout. A new pivot alone shifts the origin the children are
    // placed from, so they are rewritten without a layout notice. Other changes leave the
    // children's local positions valid.
    if (newSize.x != oldSize.x || newSize.y != oldSize.y) SizeChanged();
    else if (pivot_.x != oldPivot.x || pivot_.y != oldPivot.y) ReanchorChildren();
}

void RectTransform::set_anchorMin(Vector2 value) {
    if (value.x == anchorMin_.x && value.y == anchorMin_.y) return;
    Reshape([&] { anchorMin_ = value; });
}

void RectTransform::set_anchorMax(Vector2 value) {
    if (value.x == anchorMax_.x && value.y == anchorMax_.y) return;
    Reshape([&] { anchorMax_ = value; });
}

void RectTransform::set_pivot(Vector2 value) {
    if (value.x == pivot_.x && value.y == pivot_.y) return;
    Reshape([&] { pivot_ = value; });
}

void RectTransform::set_sizeDelta(Vector2 value) {
    if (value.x == sizeDelta_.x && value.y == sizeDelta_.y) return;
    Reshape([&] { sizeDelta_ = value; });
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Vector2::Scale(sizeDelta_, pivot_); }

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_);
}

void RectTransform::set_offsetMin(Vector2 value) {
    Vector2 offset = value - offsetMin();
    // Moves the pivot by its share of the shift, so the opposite corner stays put. With size delta
    // 100, pivot 0.5 and anchored position 0, changing the offset from -50 to -70 gives size delta
    // 120 and anchored position -10; the max offset remains 50. The call to offsetMin above has
    // already synced anchoredPosition_.
    Vector2 anchored = anchoredPosition_ + Vector2::Scale(offset, Vector2::one() - pivot_);
    Reshape([&] {
        sizeDelta_ -= offset;
        anchoredPosition_ = anchored;
    });
}

void RectTransform::set_offsetMax(Vector2 value) {
    Vector2 offset = value - offsetMax();
    // The mirror case: the pivot moves by the part of the shift below it, which keeps the min
    // corner in place.
    Vector2 anchored = anchoredPosition_ + Vector2::Scale(offset, pivot_);
    Reshape([&] {
        sizeDelta_ += offset;
        anchoredPosition_ = anchored;
    });
}

void RectTransform::GetLocalCorners(Vector3 (&corners)[4]) const {
    Rect r = rect();
    corners[0] = Vector3(r.xMin(), r.yMin(), 0);
    corners[1] = Vector3(r.xMin(), r.yMax(), 0);
    corners[2] = Vector3(r.xMax(), r.yMax(), 0);
    corners[3] = Vector3(r.xMax(), r.yMin(), 0);
}

void RectTransform::GetWorldCorners(Vector3 (&corners)[4]) const {
    // A pending reparent may still have to rewrite the Transform that the corners are about to
    // pass through.
    Sync();
    GetLocalCorners(corners);
    for (Vector3& corner : corners) corner = transform()->TransformPoint(corner);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = static_cast<int>(axis);
    Vector2 parentSize = Vector2::zero();
    if (const RectTransform* parent = parentRect()) parentSize = parent->rect().size();
    Vector2 delta = sizeDelta_;
    // The size delta is what the anchors do not already span: for a size of 300 in a parent of 400
    // with anchors 0.25 and 0.75, it is 300 - 200 = 100.
    delta[i] = size - parentSize[i] * (anchorMax_[i] - anchorMin_[i]);
    set_sizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    int i = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool farEdge = edge == Edge::Top || edge == Edge::Right;
    float anchor = farEdge ? 1.f : 0.f;
    Sync();
    Reshape([&] {
        anchorMin_[i] = anchor;
        anchorMax_[i] = anchor;
        sizeDelta_[i] = size;
        // Measured from the edge to the pivot. An inset of 10, size 50 and pivot 0.5 give 35 from
        // the left or bottom edge and -35 from the right or top.
        anchoredPosition_[i] = farEdge ? -inset - size * (1 - pivot_[i]) : inset + size * pivot_[i];
    });
}

void RectTransform::ReanchorChildren() {
    GameObject* self = gameObject();
    for (int i = 0; i < self->childCount(); ++i) {
        RectTransform* child = self->GetChild(i)->GetComponent<RectTransform>();
        if (!child) continue;
        // Sync first saves an outside move against the old reference; WriteTransform then places
        // the child against the new one. In the other order the move would be overwritten.
        child->Sync();
        child->WriteTransform();
        // Only stretched children carry the change further down; the others keep their size, so
        // their own children need nothing.
        if (child->stretches()) child->SizeChanged();
    }
}

void RectTransform::SizeChanged() {
    // Children go first, so stretched descendants report to UiSystem before this rectangle does.
    ReanchorChildren();
    UiSystem::Current().RectSizeChanged(this);
}

}  // namespace engine

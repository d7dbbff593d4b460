/*
 * Derives world poses from local ones and turns world-space writes back into local values. Such
 * writes end in set_localPosition or set_localRotation, which mark the subtree stale; the next
 * read composes the pose again, ancestors first. Parent, child and path lookups go through the
 * GameObject and convert its answer to a transform.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace engine {

Transform* Transform::parent() const {
    GameObject* p = gameObject()->parent();
    return p ? p->transform() : nullptr;
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
    gameObject()->SetParent(p ? p->gameObject() : nullptr, worldPositionStays);
}

int Transform::childCount() const { return gameObject()->childCount(); }

Transform* Transform::GetChild(int index) const {
    GameObject* c = gameObject()->GetChild(index);
    return c ? c->transform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
    GameObject* c = gameObject()->Find(path);
    return c ? c->transform() : nullptr;
}

void Transform::MarkWorldStale() {
    // Stopping here relies on the subtree being stale already, so many writes between two reads
    // walk it once and raise worldVersion_ once.
    if (worldStale_) return;
    worldStale_ = true;
    ++worldVersion_;
    for (const auto& child : gameObject()->children_) child->transform_->MarkWorldStale();
}

void Transform::ComposeWorld() const {
    const Transform* p = parent();
    if (!p) {
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    } else {
        // The parent's cached fields are valid only after this call, which recurses up to the
        // nearest ancestor that is not stale. With an unrotated parent at x = 10 and scale 2,
        // local x = 1 gives world x = 12.
        p->UpdateWorld();
        worldPosition_ = p->worldPosition_ + p->worldRotation_ * Vector3::Scale(p->worldScale_, localPosition_);
        worldRotation_ = p->worldRotation_ * localRotation_;
        worldScale_ = Vector3::Scale(p->worldScale_, localScale_);
    }
    worldStale_ = false;
}

// A body held where it is every step is set to the pose it has: going through the parent's
// inverse would cost as much as a move and could round the local value by a bit.
void Transform::set_position(const Vector3& world) {
    const Transform* p = parent();
    if (p && SameBits(position(), world)) return;
    set_localPosition(p ? p->InverseTransformPoint(world) : world);
}

void Transform::set_rotation(const Quaternion& world) {
    const Transform* p = parent();
    if (p && SameBits(rotation(), world)) return;
    // Composing puts the parent's rotation back on the left, where it cancels this inverse and
    // leaves world.
    set_localRotation(p ? Quaternion::Inverse(p->rotation()) * world : world);
}

Vector3 Transform::TransformPoint(const Vector3& point) const {
    Vector3 local = rotation() * Vector3::Scale(lossyScale(), point);
    return position() + local;
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    Vector3 local = Quaternion::Inverse(rotation()) * (point - position());
    Vector3 s = lossyScale();
    // An axis scaled to 0 cannot be undone, so its coordinate becomes 0 instead of infinity or
    // NaN.
    auto divide = [](float a, float b) { return b == 0 ? 0.f : a / b; };
    return Vector3(divide(local.x, s.x), divide(local.y, s.y), divide(local.z, s.z));
}

Vector3 Transform::TransformVector(const Vector3& v) const { return rotation() * Vector3::Scale(lossyScale(), v); }

Matrix4x4 Transform::localToWorldMatrix() const {
    // Multiplied up the whole chain from local values, not built from the cached pose: a rotated
    // child under uneven scale is sheared, which worldScale_ cannot express.
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    const Transform* p = parent();
    return p ? p->localToWorldMatrix() * local : local;
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    Vector3 direction = target - position();
    // A target within about 1e-6 units gives no usable direction, so the rotation stays as it is.
    if (direction.sqrMagnitude() < 1e-12f) return;
    set_rotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::Rotate(const Vector3& eulers, bool worldSpace) {
    Quaternion q = Quaternion::Euler(eulers);
    // Multiplying q on the left turns about world axes, on the right about the transform's own.
    if (worldSpace) set_rotation(q * rotation());
    else set_localRotation(localRotation_ * q);
}

void Transform::Rotate(const Vector3& axis, float angle, bool worldSpace) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    if (worldSpace) set_rotation(q * rotation());
    else set_localRotation(localRotation_ * q);
}

void Transform::Translate(const Vector3& delta, bool worldSpace) {
    // TransformDirection only rotates, so scale does not stretch a local delta.
    set_position(position() + (worldSpace ? delta : TransformDirection(delta)));
}

}  // namespace engine

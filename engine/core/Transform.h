// Transform: the pose of a GameObject relative to its parent (position, rotation as a
// quaternion, scale) and the world pose derived from the parent chain. The hierarchy itself
// lives on GameObject; the parent/child calls here forward to it.
//
// The world pose is cached: a change to a local value or to the parent marks it stale on this
// transform and its whole subtree, and the next read composes it again from the parent's. Setting
// a local value to exactly what it is is no change.
#pragma once

#include <cstdint>
#include <cstring>

#include "engine/core/Component.h"
#include "engine/core/math/Math.h"

namespace engine {

class Transform : public Component {
public:
    Vector3 localPosition() const { return localPosition_; }
    void set_localPosition(const Vector3& p) {
        if (SameBits(localPosition_, p)) return;
        localPosition_ = p;
        MarkWorldStale();
    }
    Quaternion localRotation() const { return localRotation_; }
    void set_localRotation(const Quaternion& q) {
        if (SameBits(localRotation_, q)) return;
        localRotation_ = q;
        MarkWorldStale();
    }
    Vector3 localScale() const { return localScale_; }
    void set_localScale(const Vector3& s) {
        if (SameBits(localScale_, s)) return;
        localScale_ = s;
        MarkWorldStale();
    }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void set_localEulerAngles(const Vector3& e) { set_localRotation(Quaternion::Euler(e)); }

    Vector3 position() const {
        UpdateWorld();
        return worldPosition_;
    }
    void set_position(const Vector3& p);
    Quaternion rotation() const {
        UpdateWorld();
        return worldRotation_;
    }
    void set_rotation(const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void set_eulerAngles(const Vector3& e) { set_rotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const {
        UpdateWorld();
        return worldScale_;
    }

    // Rises each time the world pose goes stale (a local value of this transform or an ancestor
    // changed, or the parent did): a reader that kept the value from its last read knows the pose
    // is as it was while the value is the same.
    std::uint32_t worldVersion() const { return worldVersion_; }
    // Marks the world pose of this transform and its subtree stale (the hierarchy calls it when
    // the parent changes).
    void MarkWorldStale();

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    void set_forward(const Vector3& f) { set_rotation(Quaternion::LookRotation(f)); }

    void LookAt(const Vector3& target, const Vector3& worldUp = Vector3::up());
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3::up()) {
        LookAt(target.position(), worldUp);
    }
    // Self space rotates about local axes, world space about world axes.
    void Rotate(const Vector3& eulers, bool worldSpace = false);
    void Rotate(const Vector3& axis, float angle, bool worldSpace = false);
    void Translate(const Vector3& delta, bool worldSpace = false);

    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const {
        return Quaternion::Inverse(rotation()) * d;
    }
    Vector3 TransformVector(const Vector3& v) const;

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

    Transform* parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    Transform* Find(std::string_view path) const;
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
        set_position(p);
        set_rotation(q);
    }

private:
    // Setting a value bit for bit as it is changes nothing (objects held in place every frame keep
    // their cached poses); -0 for 0 is kept as a change, since angles read from it may differ.
    template <class T>
    static bool SameBits(const T& a, const T& b) {
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    }
    void UpdateWorld() const {
        if (worldStale_) ComposeWorld();
    }
    void ComposeWorld() const;

    Vector3 localPosition_ = Vector3::zero();
    Quaternion localRotation_ = Quaternion::identity();
    Vector3 localScale_ = Vector3::one();

    // A stale transform has only stale descendants: a pose is composed after its parent's, and
    // marking stops at a transform that is stale already.
    mutable bool worldStale_ = true;
    mutable Vector3 worldPosition_;
    mutable Quaternion worldRotation_;
    mutable Vector3 worldScale_;
    std::uint32_t worldVersion_ = 0;
};

}  // namespace engine

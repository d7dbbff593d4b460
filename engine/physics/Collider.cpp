/*
 * Registers colliders with the physics world while they are enabled and turns their local measures
 * into world-space shapes. Each worldShape takes one pose from the transform, places the centre
 * with the signed scale and sizes the shape with the unsigned one. Nothing is cached here, so a
 * shape is current only as of its call.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

struct Pose {
    Vector3 position;
    Quaternion rotation;
    Vector3 lossyScale;
    Vector3 scale;  // without sign: a mirrored shape is the same shape
};

Pose PoseOf(const Transform* t) {
    Pose pose{t->position(), t->rotation(), t->lossyScale(), Vector3::zero()};
    Vector3 s = pose.lossyScale;
    pose.scale = Vector3(Mathf::Abs(s.x), Mathf::Abs(s.y), Mathf::Abs(s.z));
    return pose;
}

Vector3 ToWorld(const Pose& pose, Vector3 local) {
    // The sign matters here: under an x scale of -2, a local x of 1 lands at -2 before rotation.
    return pose.position + pose.rotation * Vector3::Scale(pose.lossyScale, local);
}

}  // namespace

Rigidbody* Collider::attachedRigidbody() const { return GetComponentInParent<Rigidbody>(); }

void Collider::OnEnable() { Engine::Current().Service<PhysicsWorld>().Register(this); }

void Collider::OnDisable() {
    if (auto* world = Engine::Current().FindService<PhysicsWorld>()) world->Unregister(this);
}

WorldShape CapsuleAlong(Vector3 center, Vector3 axis, float radius, float height) {
    // Height includes the caps: height 2 with radius 0.5 gives half 0.5. A height below the
    // diameter clamps to 0, leaving a sphere.
    float half = Mathf::Max(height * 0.5f - radius, 0.0f);
    return WorldShape::Capsule(center - axis * half, center + axis * half, radius);
}

WorldShape BoxCollider::worldShape() const {
    Pose pose = PoseOf(transform());
    Vector3 half(Mathf::Abs(size.x) * 0.5f, Mathf::Abs(size.y) * 0.5f, Mathf::Abs(size.z) * 0.5f);
    return WorldShape::Box(ToWorld(pose, center), pose.rotation, Vector3::Scale(pose.scale, half));
}

WorldShape SphereCollider::worldShape() const {
    Pose pose = PoseOf(transform());
    float scale = Mathf::Max(pose.scale.x, Mathf::Max(pose.scale.y, pose.scale.z));
    return WorldShape::Sphere(ToWorld(pose, center), Mathf::Abs(radius) * scale);
}

WorldShape CapsuleCollider::worldShape() const {
    Pose pose = PoseOf(transform());
    int along = Mathf::Clamp(direction, 0, 2);
    Vector3 axis;
    axis[along] = 1.0f;
    // The larger of the two other axes keeps the cross-section round; for direction 2 they are x
    // and y.
    float across = Mathf::Max(pose.scale[(along + 1) % 3], pose.scale[(along + 2) % 3]);
    return CapsuleAlong(ToWorld(pose, center), pose.rotation * axis, Mathf::Abs(radius) * across,
                        Mathf::Abs(height) * pose.scale[along]);
}

}  // namespace engine

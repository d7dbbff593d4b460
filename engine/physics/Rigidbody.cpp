/*
 * Stores requested moves as pending targets and puts the body in the physics world's queue,
 * leaving the transform untouched until the world applies them.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Vector3 Rigidbody::position() const { return transform()->position(); }
Quaternion Rigidbody::rotation() const { return transform()->rotation(); }

void Rigidbody::MovePosition(const Vector3& p) {
    targetPosition_ = p;
    positionPending_ = true;
    Queue();
}

void Rigidbody::MoveRotation(const Quaternion& q) {
    targetRotation_ = q;
    rotationPending_ = true;
    Queue();
}

void Rigidbody::Queue() {
    // While queued, further calls only overwrite the targets: MovePosition to x = 1, then x = 3,
    // leaves one entry, aimed at 3.
    if (queued_) return;
    queued_ = true;
    (world_ ? *world_ : Engine::Current().Service<PhysicsWorld>()).QueueMove(this);
}

void Rigidbody::OnEnable() {
    world_ = &Engine::Current().Service<PhysicsWorld>();
    world_->BodyEnabled(this);
}

void Rigidbody::OnDisable() {
    // The lookup may give null, and then there is no world to leave.
    if (auto* world = Engine::Current().FindService<PhysicsWorld>()) world->BodyDisabled(this);
}

}  // namespace engine

// Rigidbody: marks an object (and the colliders below it) as a moving body for the physics world,
// which is what lets its colliders meet triggers. A kinematic body goes only where the game puts
// it, by transform or through MovePosition/MoveRotation, which take effect in the next physics
// step before its triggers are found. A dynamic (non-kinematic) body also moves by its own
// velocity, which gravity pulls on while useGravity is set: what that motion runs into among the
// static solid colliders (those with no body) stops it, and the ground plane (world y = 0) is a
// floor under it, as under character controllers. A resting body sinks a contact slop into what
// carries it, so the two keep touching for collision callbacks. Only a body with a solid collider
// is simulated, and not one on a character controller's object: the controller moves it. No
// forces, no rotation by contact, no pushing of other bodies.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"

namespace engine {

class PhysicsWorld;

class Rigidbody : public Component {
public:
    bool isKinematic = false;
    bool useGravity = true;

    // Where the body is now; a pending move shows only after the step.
    Vector3 position() const;
    Quaternion rotation() const;
    // A kinematic body's: the speed of the last step's MovePosition, zero when that step did not
    // move it. A dynamic body's: its own, which the steps integrate and contacts stop; made dynamic
    // right after a kinematic move, it starts from rest, not at the speed of that move.
    Vector3 velocity() const { return velocity_; }
    void set_velocity(const Vector3& velocity) {
        velocity_ = velocity;
        velocityOfMove_ = false;
    }

    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    void Queue();

    Vector3 targetPosition_;
    Quaternion targetRotation_;
    bool positionPending_ = false;
    bool rotationPending_ = false;
    bool queued_ = false;
    Vector3 velocity_;
    // velocity_ is the speed of the last kinematic move: a body made dynamic since then does not
    // take it as its own.
    bool velocityOfMove_ = false;
    // This step's solid colliders, gathered by the world for the body's own motion.
    std::vector<int> solidSlots_;
    // The world it joined when first enabled: bodies move every step, and finding the service
    // again each time costs a hash of its class name.
    PhysicsWorld* world_ = nullptr;
};

}  // namespace engine

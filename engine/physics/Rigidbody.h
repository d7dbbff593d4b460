// Rigidbody: marks an object (and the colliders below it) as a moving body for the physics world,
// which is what lets its colliders meet triggers. The game moves bodies itself, by transform or
// through MovePosition/MoveRotation, which take effect in the next physics step before its
// triggers are found. There is no solver: nothing integrates forces or gravity, and a
// non-kinematic body differs from a kinematic one only in taking part in collision callbacks.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"

namespace engine {

class PhysicsWorld;

class Rigidbody : public Component {
public:
    bool isKinematic = false;
    bool useGravity = true;  // kept for the game to read and set; nothing falls

    // Where the body is now; a pending move shows only after the step.
    Vector3 position() const;
    Quaternion rotation() const;
    // The speed of the last step's MovePosition; zero when that step did not move the body.
    Vector3 velocity() const { return velocity_; }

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
    // The world it joined when first enabled: bodies move every step, and finding the service
    // again each time costs a hash of its class name.
    PhysicsWorld* world_ = nullptr;
};

}  // namespace engine

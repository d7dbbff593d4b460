// Collision: what OnCollisionEnter and OnCollisionExit tell a behaviour about the other side of
// a contact between two solid colliders (see PhysicsWorld.h for when they fire). There are no
// contact points or impulses: no solver computes them.
#pragma once

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

class Collision {
public:
    Collider* collider = nullptr;      // the other collider
    GameObject* gameObject = nullptr;  // its object
    Rigidbody* rigidbody = nullptr;    // its attached body, if any
};

}  // namespace engine

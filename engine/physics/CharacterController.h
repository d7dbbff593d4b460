// CharacterController: walks a character over the ground. Move slides the character along the
// solid colliders in its way (other controllers included) and never leaves it inside one; a
// collider whose top is no more than stepOffset above the feet is a step, climbed onto instead.
// The vertical part of a move comes after the walk: going down it lands on the tops it meets, with
// the ground plane (world y = 0) as a floor under all. Nothing falls by itself: the game moves its
// characters down. After each move the behaviours on the controller's object get
// OnControllerColliderHit for every collider it touched.
//
// The controller is an upright capsule (rotation does not tilt it) and a solid collider for
// everyone else; its isTrigger is ignored. It counts as a body for triggers. It does not push
// rigid bodies, check the headroom over a step or slide down slopes: contacts closer than
// slopeLimit to the vertical count as ground or ceiling and do not stop the walk.
#pragma once

#include <memory>

#include "engine/core/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace engine {

class CharacterController;
class GameObject;
class Transform;

enum class CollisionFlags : int { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) { return a = a | b; }
constexpr bool Any(CollisionFlags f) { return f != CollisionFlags::None; }

// One collider a move ran into.
class ControllerColliderHit {
public:
    CharacterController* controller = nullptr;
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;  // the collider's object
    Transform* transform = nullptr;    // the collider's transform
    Rigidbody* rigidbody = nullptr;    // the collider's attached body, if any
    Vector3 point;          // on the collider's surface
    Vector3 normal;         // out of the collider, towards the controller
    Vector3 moveDirection;  // the whole move, normalised
    float moveLength = 0;   // how far the controller had come when it touched the collider
};

class CharacterController : public Collider {
public:
    CharacterController();
    ~CharacterController() override;

    float radius = 0.5f;
    float height = 2.0f;       // end to end, caps included
    float slopeLimit = 45.0f;  // degrees from the vertical within which a contact is ground
    float stepOffset = 0.3f;   // the highest step it climbs

    // Moves by `motion` (world space) and reports where the capsule touched something.
    CollisionFlags Move(const Vector3& motion);

    bool isGrounded() const { return Any(collisionFlags_ & CollisionFlags::Below); }
    CollisionFlags collisionFlags() const { return collisionFlags_; }
    // The speed of the last move, over the frame's (or the fixed step's) time.
    Vector3 velocity() const { return velocity_; }

    WorldShape worldShape() const override;
    Measures measures() const override { return {center, Vector3(radius, height, 0), 0}; }

    // The world's floor under every controller.
    static constexpr float kGroundHeight = Physics::kGroundHeight;

private:
    class StandingWalk;

    CollisionFlags collisionFlags_ = CollisionFlags::None;
    Vector3 velocity_;
    std::unique_ptr<StandingWalk> standing_;  // the last walk that ended where it began
};

}  // namespace engine

// Colliders: the shapes the physics world knows an object by. A collider is live while it is
// enabled on an active object; it joins the world then and leaves it on disable, deactivation or
// destruction. The world shape follows the object's transform: position, rotation and lossy
// scale (a sphere's radius scales by the largest axis, a capsule's radius by the larger of the
// two axes across it and its height by the axis along it). Tags and layers are the object's.
//
// A trigger reports the colliders that pass through it (see PhysicsWorld.h); a solid collider
// blocks character controllers. Colliders are not pushed by anything: there is no solver.
#pragma once

#include <cstring>

#include "engine/core/Component.h"
#include "engine/core/math/Vector3.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/Shape.h"

namespace engine {

class Rigidbody;

class Collider : public Behaviour {
public:
    bool isTrigger = false;
    Vector3 center = Vector3::zero();  // in the object's local space

    // The world-space box around the shape, from the transform as it is now.
    Bounds bounds() const { return worldShape().bounds(); }
    // The body on this object or its nearest ancestor that has one.
    Rigidbody* attachedRigidbody() const;

    // The shape in world space, from the transform as it is now.
    virtual WorldShape worldShape() const = 0;

    // The collider's own measures, for telling whether its world shape may have changed without
    // composing it: the shape is the same while these and the transform's world version are.
    struct Measures {
        Vector3 center;
        Vector3 size;   // a box's size; radius and height for the round shapes
        int axis = 0;   // a capsule's direction
        // Bit for bit, as Transform compares its values: a change too small for Vector3's == is a
        // change of the shape all the same (a -0 for 0 only reads the same shape again).
        friend bool operator==(const Measures& a, const Measures& b) {
            return std::memcmp(&a, &b, sizeof(Measures)) == 0;
        }
    };
    static_assert(sizeof(Measures) == 7 * sizeof(float), "no padding: compared bit for bit");
    virtual Measures measures() const = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    int proxy_ = -1;  // the world's slot while live
};

class BoxCollider : public Collider {
public:
    Vector3 size = Vector3::one();
    WorldShape worldShape() const override;
    Measures measures() const override { return {center, size, 0}; }
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    WorldShape worldShape() const override;
    Measures measures() const override { return {center, Vector3(radius, 0, 0), 0}; }
};

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;  // end to end, caps included
    int direction = 1;    // the local axis it lies along: 0 x, 1 y, 2 z
    WorldShape worldShape() const override;
    Measures measures() const override { return {center, Vector3(radius, height, 0), direction}; }
};

// A capsule along `axis` (a unit vector in world space) through `center`; the height is end to
// end and never shorter than the diameter. Shared by capsules and character controllers.
WorldShape CapsuleAlong(Vector3 center, Vector3 axis, float radius, float height);

}  // namespace engine

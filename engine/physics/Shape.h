// The world-space geometry of a collider and the exact tests between shapes: overlap, how far a
// capsule must move to leave another shape, and ray hits. Two kinds cover every collider: a
// rounded segment (a sphere is one whose ends coincide; capsules and character controllers are
// the rest) and an oriented box. No sweeps and no contact manifolds: nothing in the engine needs
// them.
#pragma once

#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"
#include "engine/physics/Bounds.h"

namespace engine {

struct WorldShape {
    enum class Kind { RoundedSegment, Box };

    Kind kind = Kind::RoundedSegment;
    Vector3 a, b;  // segment ends; a box's centre is `a`
    float radius = 0.0f;
    Quaternion rotation;  // box only
    Vector3 halfExtents;  // box only

    static WorldShape Sphere(Vector3 center, float radius);
    static WorldShape Capsule(Vector3 a, Vector3 b, float radius);
    static WorldShape Box(Vector3 center, Quaternion rotation, Vector3 halfExtents);

    Bounds bounds() const;
    WorldShape Translated(Vector3 by) const {
        WorldShape moved = *this;
        moved.a += by;
        moved.b += by;
        return moved;
    }
};

// True when the shapes share volume; touching surfaces do not count.
bool Overlap(const WorldShape& x, const WorldShape& y);

// `normal` points out of the other shape, towards the capsule; moving the capsule by
// normal * depth separates them. `point` is on the other shape's surface.
struct Penetration {
    Vector3 normal;
    float depth = 0.0f;
    Vector3 point;
};
bool Penetrate(const WorldShape& capsule, const WorldShape& other, Penetration& out);
// The same for a shape of either kind: a falling box leaves another box along the axis of least
// overlap.
bool PenetrateAny(const WorldShape& mover, const WorldShape& other, Penetration& out);

// The first hit of a ray (unit direction) within maxDistance. A ray starting inside a shape
// does not hit it.
bool RaycastShape(const WorldShape& shape, Vector3 origin, Vector3 direction, float maxDistance,
                  float& distance, Vector3& normal);

}  // namespace engine

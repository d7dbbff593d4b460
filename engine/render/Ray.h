// Ray: a half-line from an origin along a unit direction, as cameras hand out for picking the
// point under a pixel. It does no intersection itself; the physics queries and the caller's own
// plane maths take it from here.
#pragma once

#include "engine/core/math/Vector3.h"

namespace engine {

struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::forward();

    Ray() = default;
    // The direction is normalized, so distances along the ray are world units.
    Ray(const Vector3& origin_, const Vector3& direction_) : origin(origin_), direction(direction_.normalized()) {}

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine

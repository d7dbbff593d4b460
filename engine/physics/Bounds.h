// Bounds: an axis-aligned box in world space (centre and half size), the broad-phase shape of
// every collider. It is a value type for culling and overlap tests, not a collider itself.
#pragma once

#include "engine/core/math/Vector3.h"

namespace engine {

struct Bounds {
    Vector3 center;
    Vector3 extents;  // half the size on each axis

    constexpr Bounds() = default;
    constexpr Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}

    static constexpr Bounds FromMinMax(Vector3 min, Vector3 max) {
        Bounds b;
        b.center = (min + max) * 0.5f;
        b.extents = (max - min) * 0.5f;
        return b;
    }

    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }

    // Touching boxes intersect.
    constexpr bool Intersects(const Bounds& o) const {
        return Mathf::Abs(center.x - o.center.x) <= extents.x + o.extents.x &&
               Mathf::Abs(center.y - o.center.y) <= extents.y + o.extents.y &&
               Mathf::Abs(center.z - o.center.z) <= extents.z + o.extents.z;
    }

    constexpr Bounds Expanded(float margin) const {
        Bounds b = *this;
        b.extents += Vector3(margin, margin, margin);
        return b;
    }
};

}  // namespace engine

// A 2D affine map (linear part and translation), how the UI carries a rectangle's local space to
// screen pixels once a canvas has been walked. Column vectors: p' = (a c; b d) p + (tx, ty).
#pragma once

#include <cmath>

#include "engine/core/math/Math.h"

namespace engine {

struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // The x and y rows of a 3D transform, for points on its z = 0 plane.
    static Affine2D FromMatrix(const Matrix4x4& m) { return {m(0, 0), m(1, 0), m(0, 1), m(1, 1), m(0, 3), m(1, 3)}; }

    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    float determinant() const { return a * d - b * c; }
    // How far one unit of local y reaches on screen (a text's size scales by it).
    float verticalScale() const { return std::sqrt(c * c + d * d); }
    bool invertible() const { return std::abs(determinant()) > 1e-12f; }
    Affine2D Inverse() const {
        float det = determinant();
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // The screen-aligned box around a local rectangle.
    Rect Bounds(const Rect& r) const {
        Vector2 p[4] = {Apply(r.min()), Apply(Vector2(r.xMax(), r.yMin())), Apply(r.max()),
                        Apply(Vector2(r.xMin(), r.yMax()))};
        Vector2 lo = p[0], hi = p[0];
        for (const Vector2& q : p) {
            lo = Vector2::Min(lo, q);
            hi = Vector2::Max(hi, q);
        }
        return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
    }
};

}  // namespace engine

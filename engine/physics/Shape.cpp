#include "engine/physics/Shape.h"

#include <cmath>
#include <utility>

namespace engine {

namespace {

constexpr float kTiny = 1e-6f;

Vector3 Abs(Vector3 v) { return {Mathf::Abs(v.x), Mathf::Abs(v.y), Mathf::Abs(v.z)}; }

// Closest points of two segments (p1-q1 and p2-q2); either may be a point.
void ClosestBetweenSegments(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2, Vector3& c1, Vector3& c2) {
    Vector3 d1 = q1 - p1;
    Vector3 d2 = q2 - p2;
    Vector3 r = p1 - p2;
    float a = Vector3::Dot(d1, d1);
    float e = Vector3::Dot(d2, d2);
    float f = Vector3::Dot(d2, r);
    float s = 0.0f;
    float t = 0.0f;
    if (a <= kTiny && e <= kTiny) {
        // both points
    } else if (a <= kTiny) {
        t = Mathf::Clamp01(f / e);
    } else {
        float c = Vector3::Dot(d1, r);
        if (e <= kTiny) {
            s = Mathf::Clamp01(-c / a);
        } else {
            float b = Vector3::Dot(d1, d2);
            float denom = a * e - b * b;
            s = denom > kTiny ? Mathf::Clamp01((b * f - c * e) / denom) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = Mathf::Clamp01(-c / a);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = Mathf::Clamp01((b - c) / a);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

// A box's frame: local space has the box centred on the origin, axis aligned.
struct BoxFrame {
    Vector3 center;
    Quaternion rotation;
    Quaternion inverse;
    Vector3 half;

    explicit BoxFrame(const WorldShape& box)
        : center(box.a), rotation(box.rotation), inverse(Quaternion::Inverse(box.rotation)), half(box.halfExtents) {}
    Vector3 ToLocal(Vector3 p) const { return inverse * (p - center); }
    Vector3 ToLocalDirection(Vector3 d) const { return inverse * d; }
    Vector3 ToWorld(Vector3 p) const { return center + rotation * p; }
    Vector3 Clamp(Vector3 p) const {
        return {Mathf::Clamp(p.x, -half.x, half.x), Mathf::Clamp(p.y, -half.y, half.y),
                Mathf::Clamp(p.z, -half.z, half.z)};
    }
};

// Clips the line origin + t * direction against an axis-aligned box centred on the origin.
// enterAxis is the slab crossed last on the way in (-1 when the origin is inside every slab).
bool ClipLineToBox(Vector3 origin, Vector3 direction, Vector3 half, float& tEnter, float& tExit, int& enterAxis) {
    tEnter = -Mathf::Infinity;
    tExit = Mathf::Infinity;
    enterAxis = -1;
    for (int i = 0; i < 3; ++i) {
        float o = origin[i];
        float d = direction[i];
        float h = half[i];
        if (Mathf::Abs(d) < kTiny) {
            if (o < -h || o > h) return false;
            continue;
        }
        float t1 = (-h - o) / d;
        float t2 = (h - o) / d;
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tEnter) {
            tEnter = t1;
            enterAxis = i;
        }
        tExit = Mathf::Min(tExit, t2);
        if (tEnter > tExit) return false;
    }
    return true;
}

// Golden-section search of a convex function over [0, 1]: the middle of its last bracket.
template <class Function>
float GoldenSection(Function f) {
    constexpr float kInvPhi = 0.618034f;
    float lo = 0.0f;
    float hi = 1.0f;
    float x1 = hi - kInvPhi * (hi - lo);
    float x2 = lo + kInvPhi * (hi - lo);
    float f1 = f(x1);
    float f2 = f(x2);
    for (int i = 0; i < 32; ++i) {
        if (f1 <= f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - kInvPhi * (hi - lo);
            f1 = f(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + kInvPhi * (hi - lo);
            f2 = f(x2);
        }
    }
    return (lo + hi) * 0.5f;
}

// Whether the segment a + t * ab runs along one of the box's axes and outwards from beyond one of
// its faces, as an upright capsule over a level box does: then its distance never falls with t.
bool RunsOutwardFromAFace(Vector3 half, Vector3 a, Vector3 ab) {
    for (int k = 0; k < 3; ++k) {
        if (ab[(k + 1) % 3] != 0.0f || ab[(k + 2) % 3] != 0.0f) continue;
        return (a[k] > half[k] && ab[k] > 0.0f) || (a[k] < -half[k] && ab[k] < 0.0f);
    }
    return false;
}

// Closest points of a segment and a box, both in the box's local space; returns the squared
// distance. When the segment crosses the box both points are the middle of the part inside.
float SegmentBoxClosest(const BoxFrame& box, Vector3 a, Vector3 b, Vector3& onSegment, Vector3& onBox) {
    Vector3 ab = b - a;
    float tEnter, tExit;
    int axis;
    if (ClipLineToBox(a, ab, box.half, tEnter, tExit, axis)) {
        tEnter = Mathf::Max(tEnter, 0.0f);
        tExit = Mathf::Min(tExit, 1.0f);
        if (tEnter <= tExit) {
            onSegment = onBox = a + ab * ((tEnter + tExit) * 0.5f);
            return 0.0f;
        }
    }
    auto distanceAt = [&](float t, Vector3& p, Vector3& q) {
        p = a + ab * t;
        q = box.Clamp(p);
        return (p - q).sqrMagnitude();
    };
    if (ab.sqrMagnitude() < kTiny) return distanceAt(0.0f, onSegment, onBox);
    Vector3 p, q;
    // The distance to a convex box is convex along the segment. Along a segment running outwards
    // it never falls, so the search keeps the lower part at every step, as for any rising function.
    static const float towardsTheStart = GoldenSection([](float t) { return t; });
    const float middle = RunsOutwardFromAFace(box.half, a, ab)
                             ? towardsTheStart
                             : GoldenSection([&](float t) { return distanceAt(t, p, q); });
    // The ends are candidates too: the minimum may sit on one.
    float best = distanceAt(middle, onSegment, onBox);
    for (float end : {0.0f, 1.0f}) {
        float d = distanceAt(end, p, q);
        if (d < best) {
            best = d;
            onSegment = p;
            onBox = q;
        }
    }
    return best;
}

// Whether a rounded segment (ends in the box's local space) is out of reach of the box on some
// axis by more than rounding could account for: the exact search would find them apart too.
bool ClearlyApart(Vector3 half, Vector3 a, Vector3 b, float radius) {
    for (int i = 0; i < 3; ++i) {
        const float low = Mathf::Min(a[i], b[i]);
        const float high = Mathf::Max(a[i], b[i]);
        const float slack = 1e-4f * (Mathf::Abs(low) + Mathf::Abs(high) + half[i] + radius) + kTiny;
        if (low - half[i] > radius + slack || -half[i] - high > radius + slack) return true;
    }
    return false;
}

// Whether the ball inside box `inner` (around its centre, as wide as its smallest side) reaches
// into `outer` by more than rounding could account for: the boxes overlap for certain, as a body
// inside a zone does, without the fifteen axes of the full test.
bool CenterDeepInside(const WorldShape& inner, const WorldShape& outer) {
    const Vector3 h = inner.halfExtents;
    const float ball = Mathf::Min(h.x, Mathf::Min(h.y, h.z));
    const BoxFrame box(outer);
    // A level box (a zone set square to the world) takes the point in by a subtraction: its turn
    // would only change the sign of a zero, which the distance below squares away.
    const bool level = outer.rotation.x == 0 && outer.rotation.y == 0 && outer.rotation.z == 0;
    const Vector3 local = level ? inner.a - outer.a : box.ToLocal(inner.a);
    const Vector3 scale = Abs(inner.a) + Abs(outer.a) + outer.halfExtents;
    const float slack = 1e-4f * (Mathf::Max(scale.x, Mathf::Max(scale.y, scale.z)) + ball) + kTiny;
    if (ball <= slack) return false;
    const float reach = ball - slack;
    return (local - box.Clamp(local)).sqrMagnitude() < reach * reach;
}

// Separating-axis test of two oriented boxes.
bool BoxesOverlap(const WorldShape& x, const WorldShape& y) {
    const Vector3 ax[3] = {x.rotation * Vector3::right(), x.rotation * Vector3::up(), x.rotation * Vector3::forward()};
    const Vector3 bx[3] = {y.rotation * Vector3::right(), y.rotation * Vector3::up(), y.rotation * Vector3::forward()};
    const float ha[3] = {x.halfExtents.x, x.halfExtents.y, x.halfExtents.z};
    const float hb[3] = {y.halfExtents.x, y.halfExtents.y, y.halfExtents.z};
    float r[3][3];
    float absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = Vector3::Dot(ax[i], bx[j]);
            absR[i][j] = Mathf::Abs(r[i][j]);
        }
    Vector3 between = y.a - x.a;
    const float t[3] = {Vector3::Dot(between, ax[0]), Vector3::Dot(between, ax[1]), Vector3::Dot(between, ax[2])};
    for (int i = 0; i < 3; ++i) {
        float rb = hb[0] * absR[i][0] + hb[1] * absR[i][1] + hb[2] * absR[i][2];
        if (Mathf::Abs(t[i]) >= ha[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        float ra = ha[0] * absR[0][j] + ha[1] * absR[1][j] + ha[2] * absR[2][j];
        float tj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (Mathf::Abs(tj) >= ra + hb[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3;
        int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3;
            int j2 = (j + 2) % 3;
            // The epsilon keeps a near-parallel edge pair, whose cross product is almost zero,
            // from passing for a separating axis.
            float ra = ha[i1] * (absR[i2][j] + kTiny) + ha[i2] * (absR[i1][j] + kTiny);
            float rb = hb[j1] * (absR[i][j2] + kTiny) + hb[j2] * (absR[i][j1] + kTiny);
            if (Mathf::Abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) >= ra + rb) return false;
        }
    }
    return true;
}

// Where a ray from outside first enters a sphere.
bool RaySphere(Vector3 origin, Vector3 direction, Vector3 center, float radius, float& t) {
    Vector3 m = origin - center;
    float b = Vector3::Dot(m, direction);
    float c = m.sqrMagnitude() - radius * radius;
    if (b > 0.0f) return false;
    float disc = b * b - c;
    if (disc < 0.0f) return false;
    t = -b - std::sqrt(disc);
    return true;
}

// Where a ray from outside first enters the side of a capsule's cylinder (ends excluded).
bool RayCylinderSide(Vector3 origin, Vector3 direction, Vector3 a, Vector3 b, float radius, float& t,
                     Vector3& normal) {
    Vector3 ab = b - a;
    Vector3 m = origin - a;
    float md = Vector3::Dot(m, ab);
    float nd = Vector3::Dot(direction, ab);
    float dd = Vector3::Dot(ab, ab);
    float qa = dd - nd * nd;
    if (Mathf::Abs(qa) < kTiny) return false;  // parallel to the axis: only the ends can be hit
    float qb = dd * Vector3::Dot(m, direction) - nd * md;
    float qc = dd * (m.sqrMagnitude() - radius * radius) - md * md;
    float disc = qb * qb - qa * qc;
    if (disc < 0.0f) return false;
    t = (-qb - std::sqrt(disc)) / qa;
    if (t < 0.0f) return false;
    float s = md + t * nd;
    if (s < 0.0f || s > dd) return false;
    Vector3 axisPoint = a + ab * (s / dd);
    normal = (origin + direction * t - axisPoint).normalized();
    return true;
}

bool RaycastRoundedSegment(const WorldShape& s, Vector3 origin, Vector3 direction, float& distance, Vector3& normal) {
    Vector3 onAxis, onRay;
    ClosestBetweenSegments(s.a, s.b, origin, origin, onAxis, onRay);
    if ((origin - onAxis).sqrMagnitude() <= s.radius * s.radius) return false;
    float best = Mathf::Infinity;
    float t;
    Vector3 n;
    if (RayCylinderSide(origin, direction, s.a, s.b, s.radius, t, n) && t < best) {
        best = t;
        normal = n;
    }
    for (Vector3 end : {s.a, s.b})
        if (RaySphere(origin, direction, end, s.radius, t) && t < best) {
            best = t;
            normal = (origin + direction * t - end).normalized();
        }
    distance = best;
    return best < Mathf::Infinity;
}

bool RaycastBox(const WorldShape& s, Vector3 origin, Vector3 direction, float& distance, Vector3& normal) {
    BoxFrame box(s);
    Vector3 o = box.ToLocal(origin);
    Vector3 d = box.ToLocalDirection(direction);
    float tEnter, tExit;
    int axis;
    if (!ClipLineToBox(o, d, box.half, tEnter, tExit, axis) || axis < 0 || tEnter < 0.0f) return false;
    Vector3 n;
    n[axis] = d[axis] > 0.0f ? -1.0f : 1.0f;
    distance = tEnter;
    normal = box.rotation * n;
    return true;
}

}  // namespace

WorldShape WorldShape::Sphere(Vector3 center, float radius) { return Capsule(center, center, radius); }

WorldShape WorldShape::Capsule(Vector3 a, Vector3 b, float radius) {
    WorldShape s;
    s.kind = Kind::RoundedSegment;
    s.a = a;
    s.b = b;
    s.radius = radius;
    return s;
}

WorldShape WorldShape::Box(Vector3 center, Quaternion rotation, Vector3 halfExtents) {
    WorldShape s;
    s.kind = Kind::Box;
    s.a = s.b = center;
    s.rotation = rotation;
    s.halfExtents = halfExtents;
    return s;
}

Bounds WorldShape::bounds() const {
    if (kind == Kind::RoundedSegment) {
        Vector3 r(radius, radius, radius);
        return Bounds::FromMinMax(Vector3::Min(a, b) - r, Vector3::Max(a, b) + r);
    }
    // The box's axes are the columns of its rotation: the terms `rotation * axis` computes, without
    // its products with the axis's zeros (which only change the sign of a zero, and Abs drops it).
    const float x = rotation.x * 2.0f, y = rotation.y * 2.0f, z = rotation.z * 2.0f;
    const float xx = rotation.x * x, yy = rotation.y * y, zz = rotation.z * z;
    const float xy = rotation.x * y, xz = rotation.x * z, yz = rotation.y * z;
    const float wx = rotation.w * x, wy = rotation.w * y, wz = rotation.w * z;
    const Vector3 right(Mathf::Abs(1.0f - (yy + zz)), Mathf::Abs(xy + wz), Mathf::Abs(xz - wy));
    const Vector3 up(Mathf::Abs(xy - wz), Mathf::Abs(1.0f - (xx + zz)), Mathf::Abs(yz + wx));
    const Vector3 forward(Mathf::Abs(xz + wy), Mathf::Abs(yz - wx), Mathf::Abs(1.0f - (xx + yy)));
    Vector3 extents = right * halfExtents.x + up * halfExtents.y + forward * halfExtents.z;
    Bounds bounds;
    bounds.center = a;
    bounds.extents = extents;
    return bounds;
}

bool Overlap(const WorldShape& x, const WorldShape& y) {
    using Kind = WorldShape::Kind;
    if (x.kind == Kind::Box && y.kind == Kind::Box)
        return CenterDeepInside(x, y) || CenterDeepInside(y, x) || BoxesOverlap(x, y);
    if (x.kind == Kind::Box) return Overlap(y, x);
    if (y.kind == Kind::RoundedSegment) {
        Vector3 c1, c2;
        ClosestBetweenSegments(x.a, x.b, y.a, y.b, c1, c2);
        float reach = x.radius + y.radius;
        return (c1 - c2).sqrMagnitude() < reach * reach;
    }
    BoxFrame box(y);
    const Vector3 a = box.ToLocal(x.a);
    const Vector3 b = box.ToLocal(x.b);
    if (ClearlyApart(box.half, a, b, x.radius)) return false;
    // An end within reach decides it as the full search would, which counts the ends too.
    const float reachSq = x.radius * x.radius;
    for (float end : {0.0f, 1.0f}) {
        const Vector3 p = a + (b - a) * end;
        if ((p - box.Clamp(p)).sqrMagnitude() < reachSq) return true;
    }
    Vector3 onSegment, onBox;
    return SegmentBoxClosest(box, a, b, onSegment, onBox) < reachSq;
}

bool Penetrate(const WorldShape& capsule, const WorldShape& other, Penetration& out) {
    if (other.kind == WorldShape::Kind::RoundedSegment) {
        Vector3 mine, theirs;
        ClosestBetweenSegments(capsule.a, capsule.b, other.a, other.b, mine, theirs);
        float reach = capsule.radius + other.radius;
        float distance = (mine - theirs).magnitude();
        if (distance >= reach) return false;
        if (distance > kTiny) {
            out.normal = (mine - theirs) / distance;
        } else {
            // Axes touching: part sideways, away from the other's middle.
            Vector3 apart = (capsule.a + capsule.b) * 0.5f - (other.a + other.b) * 0.5f;
            apart.y = 0.0f;
            out.normal = apart.sqrMagnitude() > kTiny ? apart.normalized() : Vector3::right();
        }
        out.depth = reach - distance;
        out.point = theirs + out.normal * other.radius;
        return true;
    }
    BoxFrame box(other);
    Vector3 onSegment, onBox;
    float distanceSq = SegmentBoxClosest(box, box.ToLocal(capsule.a), box.ToLocal(capsule.b), onSegment, onBox);
    if (distanceSq >= capsule.radius * capsule.radius) return false;
    float distance = std::sqrt(distanceSq);
    Vector3 localNormal;
    Vector3 localPoint;
    if (distance > kTiny) {
        localNormal = (onSegment - onBox) / distance;
        localPoint = onBox;
        out.depth = capsule.radius - distance;
    } else {
        // The axis is inside: leave through the nearest face.
        int axis = 0;
        float exit = Mathf::Infinity;
        for (int i = 0; i < 3; ++i) {
            float e = box.half[i] - Mathf::Abs(onSegment[i]);
            if (e < exit) {
                exit = e;
                axis = i;
            }
        }
        float side = onSegment[axis] >= 0.0f ? 1.0f : -1.0f;
        localNormal[axis] = side;
        localPoint = onSegment;
        localPoint[axis] = side * box.half[axis];
        out.depth = exit + capsule.radius;
    }
    out.normal = box.rotation * localNormal;
    out.point = box.ToWorld(localPoint);
    return true;
}

namespace {

// Separating axes of two boxes: the least overlap among the fifteen is the way out of `other`.
bool PenetrateBoxes(const WorldShape& mover, const WorldShape& other, Penetration& out) {
    const Vector3 ax[3] = {mover.rotation * Vector3::right(), mover.rotation * Vector3::up(),
                           mover.rotation * Vector3::forward()};
    const Vector3 bx[3] = {other.rotation * Vector3::right(), other.rotation * Vector3::up(),
                           other.rotation * Vector3::forward()};
    Vector3 axes[15];
    int count = 0;
    for (const Vector3& a : ax) axes[count++] = a;
    for (const Vector3& b : bx) axes[count++] = b;
    for (const Vector3& a : ax)
        for (const Vector3& b : bx) {
            Vector3 c = Vector3::Cross(a, b);
            // Parallel edges give no axis of their own: the face axes cover them.
            if (c.sqrMagnitude() > 1e-6f) axes[count++] = c.normalized();
        }
    auto reach = [](const Vector3 (&frame)[3], Vector3 half, Vector3 axis) {
        return half.x * Mathf::Abs(Vector3::Dot(frame[0], axis)) + half.y * Mathf::Abs(Vector3::Dot(frame[1], axis)) +
               half.z * Mathf::Abs(Vector3::Dot(frame[2], axis));
    };
    const Vector3 between = mover.a - other.a;
    float best = Mathf::Infinity;
    Vector3 bestAxis;
    for (int i = 0; i < count; ++i) {
        const float along = Vector3::Dot(between, axes[i]);
        const float overlap = reach(ax, mover.halfExtents, axes[i]) + reach(bx, other.halfExtents, axes[i]) -
                              Mathf::Abs(along);
        if (overlap <= 0.0f) return false;
        if (overlap < best) {
            best = overlap;
            bestAxis = along >= 0.0f ? axes[i] : -axes[i];
        }
    }
    out.normal = bestAxis;
    out.depth = best;
    // Where the mover's centre meets the other's surface along the way out.
    const BoxFrame box(other);
    out.point = box.ToWorld(box.Clamp(box.ToLocal(mover.a)));
    return true;
}

}  // namespace

bool PenetrateAny(const WorldShape& mover, const WorldShape& other, Penetration& out) {
    using Kind = WorldShape::Kind;
    if (mover.kind == Kind::RoundedSegment) return Penetrate(mover, other, out);
    if (other.kind == Kind::Box) return PenetrateBoxes(mover, other, out);
    Penetration reverse;
    if (!Penetrate(other, mover, reverse)) return false;
    out.normal = -reverse.normal;
    out.depth = reverse.depth;
    out.point = reverse.point - reverse.normal * reverse.depth;
    return true;
}

bool RaycastShape(const WorldShape& shape, Vector3 origin, Vector3 direction, float maxDistance, float& distance,
                  Vector3& normal) {
    bool hit = shape.kind == WorldShape::Kind::Box ? RaycastBox(shape, origin, direction, distance, normal)
                                                   : RaycastRoundedSegment(shape, origin, direction, distance, normal);
    return hit && distance <= maxDistance;
}

}  // namespace engine

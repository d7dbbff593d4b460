// The curve a path tween walks: a polyline or a Catmull-Rom spline through its points, walked at
// constant speed (by arc length measured on `resolution` samples per segment), so equal
// fractions of the walk cover equal distances. Open paths only; no Bezier handles.
#pragma once

#include <vector>

#include "engine/core/math/Vector3.h"

namespace engine {

enum class PathType { Linear, CatmullRom };

class TweenPath {
public:
    // The walk starts at `start` and goes through each waypoint moved by `offset`.
    void Build(const Vector3& start, const std::vector<Vector3>& waypoints, const Vector3& offset, PathType type,
               int resolution);
    // The point at fraction u (clamped to 0..1) of the walk's length.
    Vector3 PointAt(float u) const;
    float length() const { return lengths_.empty() ? 0.f : lengths_.back(); }

private:
    Vector3 Evaluate(int segment, float s) const;

    PathType type_ = PathType::Linear;
    int samplesPerSegment_ = 1;
    std::vector<Vector3> points_;
    std::vector<float> lengths_;  // arc length at each sample, starting with 0
};

}  // namespace engine

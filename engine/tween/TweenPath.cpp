/*
 * Builds a path through a start point and waypoints, then finds points on it by distance
 * travelled, so equal steps of u cover about equal lengths. Build comes first: it stores the
 * points and a table of running lengths, which PointAt searches to turn a share of the length into
 * a segment and a position within it for Evaluate.
 */
#include "engine/tween/TweenPath.h"

#include <algorithm>

namespace engine {

void TweenPath::Build(const Vector3& start, const std::vector<Vector3>& waypoints, const Vector3& offset,
                      PathType type, int resolution) {
    type_ = type;
    // A polyline is measured exactly by its corners.
    samplesPerSegment_ = type == PathType::Linear ? 1 : std::max(1, resolution);
    points_.clear();
    points_.push_back(start);
    // The offset moves the waypoints only; start is taken as given.
    for (const Vector3& w : waypoints) points_.push_back(w + offset);

    lengths_.clear();
    lengths_.push_back(0.f);
    Vector3 previous = start;
    const int segments = static_cast<int>(points_.size()) - 1;
    for (int segment = 0; segment < segments; ++segment) {
        for (int j = 1; j <= samplesPerSegment_; ++j) {
            // Evaluate reads type_ and points_, so both must be set before the measuring starts.
            Vector3 p = Evaluate(segment, static_cast<float>(j) / static_cast<float>(samplesPerSegment_));
            lengths_.push_back(lengths_.back() + Vector3::Distance(previous, p));
            previous = p;
        }
    }
}

Vector3 TweenPath::PointAt(float u) const {
    if (points_.empty()) return Vector3::zero();
    if (points_.size() < 2 || length() <= 0.f || u >= 1.f) return points_.back();
    const float target = Mathf::Clamp01(u) * length();
    // The first sample past the target; lengths_[0] is 0, so k >= 1.
    const auto past = std::upper_bound(lengths_.begin(), lengths_.end(), target);
    const std::size_t k = std::min(static_cast<std::size_t>(past - lengths_.begin()), lengths_.size() - 1);
    const float span = lengths_[k] - lengths_[k - 1];
    const float within = span > 0.f ? (target - lengths_[k - 1]) / span : 0.f;
    // On a straight path with running lengths 0, 1 and 4, u = 0.5 makes target 2, k 2 and within
    // 1/3, so sample is about 1.33: segment 1, a third of the way along.
    const float sample = (static_cast<float>(k - 1) + within) / static_cast<float>(samplesPerSegment_);
    // At the far end sample can equal the number of segments; the cap keeps points_[segment + 1]
    // in range.
    const int segment = std::min(static_cast<int>(sample), static_cast<int>(points_.size()) - 2);
    return Evaluate(segment, sample - static_cast<float>(segment));
}

Vector3 TweenPath::Evaluate(int segment, float s) const {
    const std::size_t i = static_cast<std::size_t>(segment);
    const Vector3& p1 = points_[i];
    const Vector3& p2 = points_[i + 1];
    if (type_ == PathType::Linear) return Vector3::LerpUnclamped(p1, p2, s);
    // The ends get a mirrored neighbour so the curve leaves and arrives along its segment.
    const Vector3 p0 = i > 0 ? points_[i - 1] : p1 + (p1 - p2);
    const Vector3 p3 = i + 2 < points_.size() ? points_[i + 2] : p2 + (p2 - p1);
    const float s2 = s * s;
    const float s3 = s2 * s;
    // A Catmull-Rom cubic: it gives p1 at s = 0 and p2 at s = 1, so the curve passes through the
    // waypoints.
    return 0.5f * (2.f * p1 + (p2 - p0) * s + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * s2 +
                   (3.f * p1 - p0 - 3.f * p2 + p3) * s3);
}

}  // namespace engine

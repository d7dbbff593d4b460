/*
 * Each LateUpdate drops expired points from the front, then may append one at the back, which
 * keeps the list oldest first.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

Vector3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return Vector3::zero();
    return points_[static_cast<std::size_t>(index)].position;
}

void TrailRenderer::LateUpdate() {
    const float now = Time::time();
    // With time 5, a point born at 2 goes once now reaches 7.
    auto expired = points_.begin();
    while (expired != points_.end() && now - expired->bornAt >= time) ++expired;
    points_.erase(points_.begin(), expired);
    if (!emitting) return;
    Vector3 here = transform()->position();
    // An empty trail records at once.
    if (points_.empty() || Vector3::Distance(points_.back().position, here) >= minVertexDistance)
        points_.push_back(Point{here, now});
}

}  // namespace engine

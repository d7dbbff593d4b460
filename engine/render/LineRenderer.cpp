/*
 * Resizes and indexes the polyline's points, tolerating counts and indices out of range.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

namespace engine {

void LineRenderer::set_positionCount(int count) {
    // The clamp must precede the cast, since -1 as size_t would request an enormous array.
    positions_.resize(static_cast<std::size_t>(std::max(count, 0)), Vector3::zero());
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index >= 0 && index < positionCount()) positions_[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return Vector3::zero();
    return positions_[static_cast<std::size_t>(index)];
}

}  // namespace engine

/*
 * Registers an obstacle with the navigation mesh while enabled, and turns its local shape into a
 * world-space hole when Carve is called.
 */
#include "engine/nav/NavMeshObstacle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshTiles.h"

namespace engine {

void NavMeshObstacle::set_carving(bool carving) {
    if (carving_ == carving) return;
    carving_ = carving;
    if (registered_) NavMesh::Instance().CarvingChanged();
}

void NavMeshObstacle::OnEnable() {
    registered_ = true;
    NavMesh::Instance().AddObstacle(this);
}

void NavMeshObstacle::OnDisable() {
    registered_ = false;
    if (NavMesh* mesh = NavMesh::Find()) mesh->RemoveObstacle(this);
}

unsigned int NavMeshObstacle::Carve(NavMeshTiles& tiles) {
    const Transform* t = transform();
    const Vector3 scale = t->lossyScale();
    const Vector3 middle = t->TransformPoint(center);
    // This is the object's position, not the shape's centre, so moves must be measured from the
    // same point.
    carvedPosition_ = t->position();
    if (shape == NavMeshObstacleShape::Box) {
        const Vector3 half(std::fabs(size.x * scale.x) * 0.5f, std::fabs(size.y * scale.y) * 0.5f,
                           std::fabs(size.z * scale.z) * 0.5f);
        // Only the turn about y is passed on: a tilted box is cut upright.
        return tiles.CarveBox(middle, half, t->eulerAngles().y * Mathf::Deg2Rad);
    }
    // The larger scale keeps the cylinder round: radius 0.5 scaled by 2 and -3 gives 1.5.
    const float across = std::max(std::fabs(scale.x), std::fabs(scale.z));
    return tiles.CarveCylinder(middle, radius * across, height * std::fabs(scale.y));
}

}  // namespace engine

/*
 * Hands box marks to the navigation mesh and turns each box into bake geometry when AddTo is
 * called. WorldCorners gives both kinds of mark their eight world points; ground becomes
 * outward-facing quads, a blocker becomes a single cutout.
 */
#include "engine/nav/NavMeshMarks.h"

#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshTiles.h"

namespace engine {

void NavMeshVolume::OnEnable() { NavMesh::Instance().AddVolume(this, isGround()); }

void NavMeshVolume::OnDisable() {
    // Find may give null, so a mark disabled when there is no mesh has nothing to leave.
    if (NavMesh* mesh = NavMesh::Find()) mesh->RemoveVolume(this);
}

std::array<Vector3, 8> NavMeshVolume::WorldCorners() const {
    std::array<Vector3, 8> corners;
    const Vector3 half = size * 0.5f;
    for (int i = 0; i < 8; ++i) {
        const Vector3 local(center.x + (i & 1 ? half.x : -half.x), center.y + (i & 2 ? half.y : -half.y),
                            center.z + (i & 4 ? half.z : -half.z));
        corners[i] = transform()->TransformPoint(local);
    }
    return corners;
}

void NavMeshWalkable::AddTo(NavMeshGeometry& geometry) const {
    const auto c = WorldCorners();
    // With no height, the top and bottom corners coincide, so one quad facing up replaces six
    // faces.
    if (size.y == 0) {
        geometry.AddQuad(c[0], c[1], c[5], c[4], Vector3::up());
        return;
    }
    // Faces in cyclic corner order, each wound to face away from the box's middle.
    static constexpr int kFaces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                         {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    const Vector3 middle = transform()->TransformPoint(center);
    for (const auto& f : kFaces) {
        const Vector3 faceMiddle = (c[f[0]] + c[f[1]] + c[f[2]] + c[f[3]]) * 0.25f;
        // The outward direction lets AddQuad fix the winding even when a negative scale mirrors
        // the box.
        geometry.AddQuad(c[f[0]], c[f[1]], c[f[2]], c[f[3]], faceMiddle - middle);
    }
}

void NavMeshBlocker::AddTo(NavMeshGeometry& geometry) const {
    const auto corners = WorldCorners();
    geometry.AddCutout(corners);
}

}  // namespace engine

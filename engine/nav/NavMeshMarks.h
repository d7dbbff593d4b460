// Marks a scene builder puts on objects to say what the navigation mesh is made of: the ground
// agents walk on (NavMeshWalkable) and what stands on it for good, such as buildings
// (NavMeshBlocker). Each is a box in the object's local space (centre and size, scaled, turned and
// placed by its transform). Enabling or disabling a mark makes the mesh bake again the next time it
// is used; the box is read at that bake, so moving a mark later needs NavMesh::Build. For holes that
// open and close while playing use NavMeshObstacle with carving.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/math/Math.h"

namespace engine {

class NavMeshGeometry;

class NavMeshVolume : public Behaviour {
public:
    Vector3 center = Vector3::zero();
    Vector3 size;

    void OnEnable() override;
    void OnDisable() override;

protected:
    explicit NavMeshVolume(Vector3 defaultSize) : size(defaultSize) {}
    // Corner i has the +x half when bit 0 is set, +y for bit 1, +z for bit 2.
    std::array<Vector3, 8> WorldCorners() const;

private:
    friend class NavMesh;
    virtual void AddTo(NavMeshGeometry& geometry) const = 0;
    virtual bool isGround() const = 0;
};

// Ground: the top of the box is walkable (and any face no steeper than NavMesh::kAgentSlope). A
// size with y = 0, the default, is a flat rectangle.
class NavMeshWalkable final : public NavMeshVolume {
public:
    NavMeshWalkable() : NavMeshVolume(Vector3(1, 0, 1)) {}

private:
    void AddTo(NavMeshGeometry& geometry) const override;
    bool isGround() const override { return true; }
};

// Cut out of the mesh at the bake, from the box's bottom to its top, as seen from above.
class NavMeshBlocker final : public NavMeshVolume {
public:
    NavMeshBlocker() : NavMeshVolume(Vector3::one()) {}

private:
    void AddTo(NavMeshGeometry& geometry) const override;
    bool isGround() const override { return false; }
};

}  // namespace engine

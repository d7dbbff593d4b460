// An obstacle agents must walk around, such as a gate that opens and closes. While enabled and
// carving it cuts its shape (grown by the agent radius) out of the navigation mesh, and agents whose
// path crossed the re-tiled part re-plan at once. Switch carving on and off, or enable and disable
// the component, at any time while playing. A carving obstacle whose object moves further than
// carvingMoveThreshold is carved again where it now stands; turning it or changing its shape takes
// effect the next time carving starts. Without carving an obstacle does nothing: agents do not steer
// around it (use NavMeshBlocker for what never moves). The mesh holds at most 256 carved holes, and
// a hole more than about ten units across may be cut only in part.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/math/Math.h"

namespace engine {

class NavMeshTiles;

enum class NavMeshObstacleShape { Capsule, Box };

class NavMeshObstacle : public Behaviour {
public:
    // In the object's local space. A capsule carves the upright cylinder around it.
    NavMeshObstacleShape shape = NavMeshObstacleShape::Capsule;
    Vector3 center = Vector3::zero();
    Vector3 size = Vector3::one();  // box
    float radius = 0.5f;            // capsule
    float height = 2.0f;            // capsule
    float carvingMoveThreshold = 0.1f;

    bool carving() const { return carving_; }
    void set_carving(bool carving);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavMesh;
    // Cuts the hole where the object stands now; 0 when the mesh has no room for it.
    unsigned int Carve(NavMeshTiles& tiles);

    bool carving_ = false;
    bool registered_ = false;
    unsigned int carveRef_ = 0;  // the hole in the tile cache, 0 while none
    Vector3 carvedPosition_;
};

}  // namespace engine

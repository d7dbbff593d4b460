// Physics: the scene queries, an overlap sphere and ray casts against the live colliders, through
// the physics world's grid (see PhysicsWorld.h). They see shapes as of the last physics step
// (controllers as of their last move, colliders that joined since as of joining); SyncTransforms
// reads every transform again. Results come in the order the colliders joined the world, ray hits
// nearest first. Layers filter by the object's layer: a mask is an int of bits, 1 << layer.
#pragma once

#include <vector>

#include "engine/core/math/Mathf.h"
#include "engine/core/math/Vector3.h"

namespace engine {

class Collider;

using LayerMask = int;

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;  // of the surface hit
    float distance = 0.0f;
};

class Physics {
public:
    static constexpr LayerMask AllLayers = ~0;
    // What pulls on dynamic bodies that use gravity, in units per second squared.
    static constexpr Vector3 gravity{0.0f, -9.81f, 0.0f};
    // The world's floor under every controller and dynamic body.
    static constexpr float kGroundHeight = 0.0f;

    static std::vector<Collider*> OverlapSphere(Vector3 center, float radius, LayerMask layerMask = AllLayers,
                                                bool includeTriggers = true);
    // Refills `results` (keeping its capacity) and returns how many it holds.
    static int OverlapSphereNonAlloc(Vector3 center, float radius, std::vector<Collider*>& results,
                                     LayerMask layerMask = AllLayers, bool includeTriggers = true);

    // The nearest hit within maxDistance; a ray starting inside a collider does not hit it.
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit,
                        LayerMask layerMask = AllLayers, bool includeTriggers = true);
    static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                                              LayerMask layerMask = AllLayers, bool includeTriggers = true);

    static void SyncTransforms();
};

}  // namespace engine

/*
 * Forwards each static query to the current engine's PhysicsWorld and keeps no state of its own.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
// Looked up on each call, so a query goes to whichever engine is current at that moment.
PhysicsWorld& world() { return Engine::Current().Service<PhysicsWorld>(); }
}  // namespace

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, LayerMask layerMask, bool includeTriggers) {
    std::vector<Collider*> results;
    world().OverlapSphere(center, radius, layerMask, includeTriggers, results);
    return results;
}

int Physics::OverlapSphereNonAlloc(Vector3 center, float radius, std::vector<Collider*>& results, LayerMask layerMask,
                                   bool includeTriggers) {
    // The world clears the list first, so the count covers this query alone.
    world().OverlapSphere(center, radius, layerMask, includeTriggers, results);
    return static_cast<int>(results.size());
}

// On false, from a miss, a zero direction or a negative maxDistance, `hit` keeps its old contents.
bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit, LayerMask layerMask,
                      bool includeTriggers) {
    return world().Raycast(origin, direction, maxDistance, layerMask, includeTriggers, hit);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, LayerMask layerMask,
                                            bool includeTriggers) {
    std::vector<RaycastHit> hits;
    world().RaycastAll(origin, direction, maxDistance, layerMask, includeTriggers, hits);
    return hits;
}

// Moved shapes stay marked as changed, so the next step still searches them for contacts.
void Physics::SyncTransforms() { world().SyncTransforms(); }

}  // namespace engine

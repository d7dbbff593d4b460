// A walker on the navigation mesh (see NavMesh.h): give it a destination and every frame, after
// Update and on scaled time, it follows the shortest path there, accelerating up to speed, turning
// its object towards where it goes at angularSpeed, stepping around other agents, and braking to a
// stop stoppingDistance short of the end. A step never covers more than kMaxStepSeconds, so after a
// long frame agents fall behind rather than jump.
//
// Paths are found at once: pathPending() is always false and remainingDistance() is the length
// along the path from the first frame. destination() reads back the point asked for (not its
// projection on the mesh), so callers can compare it with what they sent. An agent reaches the end
// of its path and keeps it: hasPath() stays true until ResetPath, Warp or disabling.
//
// The agent owns its object's position while enabled: it stands it on the nearest mesh point
// (found within 2 units across and NavMesh::kAgentHeight up or down), and when other code moves the
// object it picks up from the new place (off the mesh it waits for a move that puts it back).
// Disabling leaves the object where it is; enabling stands it on the mesh where it is. With
// updatePosition off the object is neither read nor moved after enabling. There is no pathStatus,
// no off-mesh link traversal, no areas and no baseOffset.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/math/Math.h"

namespace engine {

struct AgentBody;
class NavMeshTiles;

class NavMeshAgent : public Behaviour {
public:
    static constexpr float kMaxStepSeconds = 0.1f;

    NavMeshAgent();
    ~NavMeshAgent() override;

    float speed = 3.5f;           // units per second
    float angularSpeed = 120.0f;  // degrees per second
    float acceleration = 8.0f;    // units per second squared, speeding up and braking
    float stoppingDistance = 0.0f;
    float radius = 0.5f;          // against other agents; walls keep NavMesh::kAgentRadius
    float height = 2.0f;          // against other agents, like radius
    int avoidancePriority = 50;   // 0 most important .. 99; an agent yields to equal or lower numbers
    bool autoBraking = true;      // slow down to stop at stoppingDistance; else brake only once inside it
    bool updateRotation = true;
    bool updatePosition = true;
    bool isStopped = false;       // brakes to a halt keeping the path; false walks on

    Vector3 destination() const;
    void set_destination(Vector3 target) { SetDestination(target); }
    // False (nothing changes) when the agent is not on the mesh or the target is more than 5 units
    // across from it. A target that cannot be reached gives a path to a nearby reachable point.
    bool SetDestination(Vector3 target);
    void ResetPath();
    // Stands the agent on the mesh at `position` with no path; false (nothing changes) when the
    // mesh is not within reach of it.
    bool Warp(Vector3 position);

    float remainingDistance() const;
    bool pathPending() const { return false; }
    bool hasPath() const { return hasPath_ && onMesh_; }
    Vector3 velocity() const { return velocity_; }
    bool isOnNavMesh();
    // Where the agent stands on the mesh, and the corner of its path it heads for.
    Vector3 nextPosition() const;
    Vector3 steeringTarget() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavMesh;
    struct Walker;  // the Detour corridor and walls

    // The frame, in three passes over all agents so that each sees the others as they were.
    void BeginStep(AgentBody& body);
    void Accelerate(float dt, Vector3 steering);
    void EndStep(float dt);
    // The mesh was baked again or tiles changed under the agent.
    void OnMeshReplaced();
    void OnTilesChanged();

    // The mesh of the running engine; only called while it has one.
    static NavMeshTiles& Tiles();
    void FollowTransform();
    Vector3 StandingPoint() const;
    void PlaceAt(Vector3 position);
    bool StandOnMesh(Vector3 position);
    void LeaveMesh();
    bool Plan(Vector3 target);
    void ClearPath();
    void MeasurePath();
    Vector3 DesiredVelocity() const;
    void WritePosition(Vector3 position);
    void Turn(Vector3 direction, float dt);

    std::unique_ptr<Walker> walker_;
    Vector3 destination_;
    Vector3 velocity_;
    Vector3 desiredVelocity_;
    Vector3 steeringTarget_;
    Vector3 afterSteeringTarget_;  // the corner after it, where the path may be shortened towards
    Vector3 syncedPosition_;       // the object's position as the agent last saw or set it
    float remaining_ = 0;
    bool registered_ = false;  // enabled and known to the mesh
    bool onMesh_ = false;
    bool hasPath_ = false;
    bool partialPath_ = false;
    bool placementPending_ = false;
};

}  // namespace engine

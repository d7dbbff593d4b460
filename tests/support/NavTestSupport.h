// Small builders for navigation tests: flat ground, buildings, obstacles and agents, and a walk
// recorder that steps the world and keeps where an agent went.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshMarks.h"
#include "engine/nav/NavMeshObstacle.h"
#include "support/World.h"

namespace navtest {

using engine::Vector3;

// A flat walkable rectangle of sizeX by sizeZ centred at `center`.
inline engine::NavMeshWalkable* Ground(Vector3 center, float sizeX, float sizeZ) {
    engine::GameObject* o = engine::GameObject::Create("Ground");
    o->transform()->set_position(center);
    auto* ground = o->AddComponent<engine::NavMeshWalkable>();
    // The y size is 0, so the ground is a flat sheet at center.y. Sizes of 80 and 40 around the
    // origin span x from -40 to 40 and z from -20 to 20.
    ground->size = Vector3(sizeX, 0, sizeZ);
    return ground;
}

// Unlike BoxObstacle, this takes no yaw and no carving flag, so the box stays aligned with the
// world axes.
inline engine::NavMeshBlocker* Building(Vector3 center, Vector3 size) {
    engine::GameObject* o = engine::GameObject::Create("Building");
    o->transform()->set_position(center);
    auto* blocker = o->AddComponent<engine::NavMeshBlocker>();
    blocker->size = size;
    return blocker;
}

inline engine::NavMeshObstacle* BoxObstacle(Vector3 center, Vector3 size, bool carving, float yawDegrees = 0) {
    engine::GameObject* o = engine::GameObject::Create("Obstacle");
    o->transform()->set_position(center);
    o->transform()->set_eulerAngles(Vector3(0, yawDegrees, 0));
    auto* obstacle = o->AddComponent<engine::NavMeshObstacle>();
    obstacle->shape = engine::NavMeshObstacleShape::Box;
    obstacle->size = size;
    obstacle->set_carving(carving);
    return obstacle;
}

// Only the radius is set; the capsule's height stays at the component's default.
inline engine::NavMeshObstacle* CapsuleObstacle(Vector3 center, float radius, bool carving) {
    engine::GameObject* o = engine::GameObject::Create("Obstacle");
    o->transform()->set_position(center);
    auto* obstacle = o->AddComponent<engine::NavMeshObstacle>();
    obstacle->shape = engine::NavMeshObstacleShape::Capsule;
    obstacle->radius = radius;
    obstacle->set_carving(carving);
    return obstacle;
}

// The object is moved before the agent is added, so the agent starts out at `at`. Speed and the
// rest keep their defaults until the caller changes them through the returned pointer.
inline engine::NavMeshAgent* Agent(Vector3 at, const char* name = "Agent") {
    engine::GameObject* o = engine::GameObject::Create(name);
    o->transform()->set_position(at);
    return o->AddComponent<engine::NavMeshAgent>();
}

// Whether the mesh has ground within `reach` of a point.
inline bool Walkable(Vector3 point, float reach = 0.05f) {
    // Only the yes or no is used. A larger reach also accepts points that lie beside the mesh.
    engine::NavMeshHit hit;
    return engine::NavMesh::SamplePosition(point, reach, hit);
}

// Height is ignored: from (0, 5, 0) to (3, 0, 4) is 5.
inline float Across(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// The positions an agent's object took, one per frame.
struct Walk {
    std::vector<Vector3> positions;

    // Measures a detour to either side of the line z = 0: z values of -2 and 1.5 give 2. An empty
    // walk gives 0.
    float MaxAbsZ() const {
        float most = 0;
        for (Vector3 p : positions) most = std::max(most, std::fabs(p.z));
        return most;
    }
    // Tests only the recorded positions, so a thin region crossed between two frames goes
    // unnoticed.
    bool AnyInside(const std::function<bool(Vector3)>& inside) const {
        for (Vector3 p : positions)
            if (inside(p)) return true;
        return false;
    }
};

// Each position is read after its frame has run, so the starting point is not in the walk and
// `frames` entries come back. The agent must outlive the recording.
inline Walk Record(test::World& world, engine::NavMeshAgent* agent, int frames) {
    Walk walk;
    for (int i = 0; i < frames; ++i) {
        world.StepFrames(1);
        walk.positions.push_back(agent->transform()->position());
    }
    return walk;
}

}  // namespace navtest

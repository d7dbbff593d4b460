// How agents keep clear of one another, internal to nav/: Detour's velocity sampling around the
// neighbours an agent must yield to. An agent yields to those at least as important as itself
// (avoidancePriority not greater than its own; 0 is the most important) and leaves the others to
// yield to it. Walls only count while there are neighbours to avoid: on its own an agent follows
// its path, which already keeps clear of them.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/math/Math.h"

class dtLocalBoundary;
class dtObstacleAvoidanceQuery;

namespace engine {

// What one agent shows the others in a frame.
struct AgentBody {
    Vector3 position;
    Vector3 velocity;
    Vector3 desiredVelocity;
    float radius = 0;
    float height = 0;
    int priority = 0;
    bool onMesh = false;
    const dtLocalBoundary* walls = nullptr;
};

class AgentAvoidance {
public:
    // Neighbours are looked for within this many agent radii.
    static constexpr float kReachInRadii = 12.f;

    AgentAvoidance();
    ~AgentAvoidance();
    AgentAvoidance(const AgentAvoidance&) = delete;
    AgentAvoidance& operator=(const AgentAvoidance&) = delete;

    // The velocity nearest bodies[self]'s desired one that keeps it clear of the bodies it yields to.
    Vector3 Steer(std::size_t self, const std::vector<AgentBody>& bodies);

private:
    static constexpr int kMaxNeighbours = 6;
    static constexpr int kMaxWalls = 8;

    struct QueryFree {
        void operator()(dtObstacleAvoidanceQuery* query) const;
    };
    std::unique_ptr<dtObstacleAvoidanceQuery, QueryFree> query_;
};

}  // namespace engine

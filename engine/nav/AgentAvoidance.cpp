/*
 * Bends an agent's desired velocity so that it passes nearby bodies. Steer picks the closest
 * neighbours out of the frame's bodies, loads them as circles and the faced walls as segments into
 * one Detour query, and samples a velocity from it. That query is refilled by each call that has
 * neighbours, so calls on one object must not overlap.
 */
#include "engine/nav/AgentAvoidance.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <DetourCommon.h>
#include <DetourLocalBoundary.h>
#include <DetourObstacleAvoidance.h>

namespace engine {

namespace {

// Detour's medium-quality adaptive sampling.
dtObstacleAvoidanceParams SamplingParams() {
    dtObstacleAvoidanceParams params{};
    params.velBias = 0.5f;
    params.weightDesVel = 2.0f;
    params.weightCurVel = 0.75f;
    params.weightSide = 0.75f;
    params.weightToi = 2.5f;
    params.horizTime = 2.5f;
    params.gridSize = 33;
    params.adaptiveDivs = 5;
    params.adaptiveRings = 2;
    params.adaptiveDepth = 2;
    return params;
}

}  // namespace

void AgentAvoidance::QueryFree::operator()(dtObstacleAvoidanceQuery* query) const {
    dtFreeObstacleAvoidanceQuery(query);
}

AgentAvoidance::AgentAvoidance() : query_(dtAllocObstacleAvoidanceQuery()) {
    query_->init(kMaxNeighbours, kMaxWalls);
}

AgentAvoidance::~AgentAvoidance() = default;

Vector3 AgentAvoidance::Steer(std::size_t self, const std::vector<AgentBody>& bodies) {
    const AgentBody& me = bodies[self];
    const float reach = me.radius * kReachInRadii;

    // The nearest few, nearest first; ties keep the earlier agent so the choice is repeatable.
    std::array<std::size_t, kMaxNeighbours> nearest{};
    std::array<float, kMaxNeighbours> nearestSqr{};
    int count = 0;
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        const AgentBody& other = bodies[i];
        // Of two agents with equal priority each steers around the other; with 10 and 50, only the
        // 50 does.
        if (i == self || !other.onMesh || other.priority > me.priority) continue;
        // Two agents of height 2 affect each other only while their y differs by less than 2.
        if (std::fabs(other.position.y - me.position.y) >= (me.height + other.height) * 0.5f) continue;
        const float dx = other.position.x - me.position.x;
        const float dz = other.position.z - me.position.z;
        const float distSqr = dx * dx + dz * dz;
        if (distSqr >= reach * reach) continue;
        // Insertion into a sorted array: with 1, 4 and 9 held, a new 4 goes to slot 2 and the 9
        // moves up. When the array is full the farthest drops out.
        int slot = count;
        while (slot > 0 && nearestSqr[slot - 1] > distSqr) --slot;
        if (slot >= kMaxNeighbours) continue;
        for (int j = std::min(count, kMaxNeighbours - 1); j > slot; --j) {
            nearest[j] = nearest[j - 1];
            nearestSqr[j] = nearestSqr[j - 1];
        }
        nearest[slot] = i;
        nearestSqr[slot] = distSqr;
        count = std::min(count + 1, kMaxNeighbours);
    }
    if (count == 0) return me.desiredVelocity;

    query_->reset();
    for (int n = 0; n < count; ++n) {
        const AgentBody& other = bodies[nearest[n]];
        // Detour reads three floats from each pointer, so x, y and z must lie side by side in
        // Vector3.
        query_->addCircle(&other.position.x, other.radius, &other.velocity.x, &other.desiredVelocity.x);
    }
    if (me.walls) {
        for (int w = 0; w < me.walls->getSegmentCount(); ++w) {
            const float* segment = me.walls->getSegment(w);
            // Only the walls the agent faces.
            if (dtTriArea2D(&me.position.x, segment, segment + 3) < 0.0f) continue;
            query_->addSegment(segment, segment + 3);
        }
    }
    static const dtObstacleAvoidanceParams params = SamplingParams();
    Vector3 chosen;
    // The desired speed is also the sampling limit, so avoidance turns or slows an agent but does
    // not hurry it.
    query_->sampleVelocityAdaptive(&me.position.x, me.radius, me.desiredVelocity.magnitude(), &me.velocity.x,
                                   &me.desiredVelocity.x, &chosen.x, &params);
    chosen.y = 0;
    return chosen;
}

}  // namespace engine

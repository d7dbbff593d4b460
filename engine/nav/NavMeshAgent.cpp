/*
 * Walks one agent over the mesh, with its position and path held in a Detour corridor. NavMesh
 * drives it each frame through BeginStep, Accelerate and EndStep. Plan finds the polygons, and
 * MeasurePath straightens them into the next corner and the distance left, from which
 * DesiredVelocity takes direction and speed. placementPending_ asks FollowTransform to try putting
 * the agent on the mesh, and syncedPosition_ remembers the object's last known position, so that
 * outside moves can be told from the agent's own.
 */
#include "engine/nav/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include <DetourLocalBoundary.h>
#include <DetourPathCorridor.h>

#include "engine/core/Transform.h"
#include "engine/nav/AgentAvoidance.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshTiles.h"

namespace engine {

namespace {

// How far from the mesh an agent may stand and still be put on it, and a destination lie.
constexpr Vector3 kStandingReach(2.f, NavMesh::kAgentHeight, 2.f);
constexpr Vector3 kDestinationReach(5.f, 2.f * NavMesh::kAgentHeight, 5.f);
// Moves of the object below a millimetre are the agent's own, read back through its parents.
constexpr float kMovedSqr = 1e-6f;
// Corners this close (across) count as reached.
constexpr float kCornerReachedSqr = 0.01f * 0.01f;
// Keeps rounding in the remaining distance from holding an agent in motion a hair short of its
// stopping point.
constexpr float kArrivalSlack = 1e-3f;
// How far ahead a path is straightened when the agent can see past its next corner.
constexpr float kShortcutReach = 30.f * NavMesh::kAgentRadius;

Vector3 ToVector(const float* p) { return {p[0], p[1], p[2]}; }

float AcrossSqr(Vector3 a, Vector3 b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return dx * dx + dz * dz;
}

}  // namespace

// Needs a mesh to exist. An agent on the mesh can count on that, because OnMeshReplaced takes it
// off when the tiles are dropped.
NavMeshTiles& NavMeshAgent::Tiles() { return *NavMesh::Instance().tiles(); }

struct NavMeshAgent::Walker {
    dtPathCorridor corridor;
    dtLocalBoundary walls;
};

NavMeshAgent::NavMeshAgent() : walker_(std::make_unique<Walker>()) {
    walker_->corridor.init(NavMeshTiles::kMaxPathPolys + 1);
}

NavMeshAgent::~NavMeshAgent() = default;

void NavMeshAgent::OnEnable() {
    LeaveMesh();
    registered_ = true;
    placementPending_ = true;
    NavMesh::Instance().AddAgent(this);
}

void NavMeshAgent::OnDisable() {
    if (NavMesh* mesh = NavMesh::Find()) mesh->RemoveAgent(this);
    registered_ = false;
    placementPending_ = false;
    LeaveMesh();
}

Vector3 NavMeshAgent::destination() const { return hasPath() ? destination_ : nextPosition(); }

bool NavMeshAgent::SetDestination(Vector3 target) {
    if (!registered_) return false;
    // Placement needs current tiles, so Sync precedes FollowTransform; an agent enabled a moment
    // ago can then plan at once.
    NavMesh::Instance().Sync();
    FollowTransform();
    return onMesh_ && Plan(target);
}

void NavMeshAgent::ResetPath() { ClearPath(); }

bool NavMeshAgent::Warp(Vector3 position) {
    if (!registered_) return false;
    NavMesh& mesh = NavMesh::Instance();
    mesh.Sync();
    // StandOnMesh changes nothing when it fails, so a refused warp keeps the agent's place, path
    // and velocity.
    if (!mesh.tiles() || !StandOnMesh(position)) return false;
    placementPending_ = false;
    ClearPath();
    velocity_ = Vector3::zero();
    return true;
}

float NavMeshAgent::remainingDistance() const { return hasPath() ? remaining_ : 0.f; }

bool NavMeshAgent::isOnNavMesh() {
    if (!registered_) return false;
    NavMesh::Instance().Sync();
    FollowTransform();
    return onMesh_;
}

Vector3 NavMeshAgent::nextPosition() const {
    return onMesh_ ? ToVector(walker_->corridor.getPos()) : transform()->position();
}

Vector3 NavMeshAgent::steeringTarget() const { return hasPath() ? steeringTarget_ : nextPosition(); }

void NavMeshAgent::BeginStep(AgentBody& body) {
    FollowTransform();
    body = AgentBody{};
    desiredVelocity_ = onMesh_ ? DesiredVelocity() : Vector3::zero();
    // The body stays at its defaults, and its onMesh of false makes the others ignore it.
    if (!onMesh_) return;
    Walker& w = *walker_;
    if (desiredVelocity_.sqrMagnitude() > 0) {
        NavMeshTiles& tiles = Tiles();
        const float reach = radius * AgentAvoidance::kReachInRadii;
        const float* here = w.corridor.getPos();
        // Walls are gathered again once the agent is a quarter of the reach from where they were
        // last gathered: with radius 0.5 the reach is 6 and that is 1.5. Walls from polygons no
        // longer valid are refreshed at once.
        if (AcrossSqr(ToVector(here), ToVector(w.walls.getCenter())) > reach * reach / 16.f ||
            !w.walls.isValid(&tiles.query(), &tiles.filter()))
            w.walls.update(w.corridor.getFirstPoly(), here, reach, &tiles.query(), &tiles.filter());
    }
    body.position = nextPosition();
    body.velocity = velocity_;
    body.desiredVelocity = desiredVelocity_;
    body.radius = radius;
    body.height = height;
    body.priority = avoidancePriority;
    body.onMesh = true;
    body.walls = &w.walls;
}

void NavMeshAgent::Accelerate(float dt, Vector3 steering) {
    // Braking and turning take time too: at acceleration 8, a step of 0.05 seconds changes the
    // velocity by at most 0.4.
    if (onMesh_) velocity_ = Vector3::MoveTowards(velocity_, steering, acceleration * dt);
}

void NavMeshAgent::EndStep(float dt) {
    if (!onMesh_) return;
    Vector3 step = velocity_ * dt;
    const float length = step.magnitude();
    if (length <= 0) return;
    bool arrives = false;
    if (hasPath_) {
        // Never past the end of the path, and with autoBraking never past the stopping point.
        const float restAt = autoBraking ? stoppingDistance : 0.f;
        // With 0.5 left and a stopping distance of 0.2 the room is 0.3, so a step of 0.4 is cut to
        // three quarters. Inside the stopping distance the limit is the end of the path instead.
        const float room = remaining_ > restAt ? remaining_ - restAt : remaining_;
        if (length >= room) {
            step = step * (std::max(room, 0.f) / length);
            arrives = true;
        }
    }
    Walker& w = *walker_;
    NavMeshTiles& tiles = Tiles();
    const Vector3 target = ToVector(w.corridor.getPos()) + step;
    // The corridor slides the move along the mesh and may end short of target, so its own position
    // is what goes to the object.
    w.corridor.movePosition(&target.x, &tiles.query(), &tiles.filter());
    if (arrives) velocity_ = Vector3::zero();
    WritePosition(ToVector(w.corridor.getPos()));
    Turn(step, dt);
    if (hasPath_) {
        // Cuts the corridor short where the corner after next is in sight. Measuring comes last
        // because both the move and this change the path.
        w.corridor.optimizePathVisibility(&afterSteeringTarget_.x, kShortcutReach, &tiles.query(), &tiles.filter());
        MeasurePath();
    }
}

void NavMeshAgent::OnMeshReplaced() {
    // Old polygon references mean nothing in new tiles, so the agent is looked up again by
    // position and its path planned anew to the same destination.
    if (onMesh_) PlaceAt(StandingPoint());
    else placementPending_ = registered_;
}

void NavMeshAgent::OnTilesChanged() {
    if (!onMesh_) {
        // A hole that closed may have freed the place it stands on.
        placementPending_ = registered_;
        return;
    }
    NavMeshTiles& tiles = Tiles();
    dtPathCorridor& corridor = walker_->corridor;
    // The polygon underfoot is gone, for instance under a new hole, so the agent goes to the
    // nearest mesh and PlaceAt plans again.
    if (!tiles.query().isValidPolyRef(corridor.getFirstPoly(), &tiles.filter())) {
        PlaceAt(StandingPoint());
        return;
    }
    walker_->walls.reset();
    // A partial path is planned again even while valid, since a closed hole may have opened the
    // rest of the way; a full one only when one of its polygons is gone.
    if (hasPath_ && (partialPath_ || !corridor.isValid(corridor.getPathCount(), &tiles.query(), &tiles.filter())) &&
        !Plan(destination_))
        ClearPath();
}

void NavMeshAgent::FollowTransform() {
    if (!registered_) return;
    if (placementPending_) {
        PlaceAt(StandingPoint());
        return;
    }
    // With updatePosition off the corridor holds the agent's place, and moves of the object are
    // ignored.
    if (!updatePosition) return;
    const Vector3 now = transform()->position();
    if ((now - syncedPosition_).sqrMagnitude() > kMovedSqr) PlaceAt(now);
}

Vector3 NavMeshAgent::StandingPoint() const {
    return updatePosition || !onMesh_ ? transform()->position() : ToVector(walker_->corridor.getPos());
}

void NavMeshAgent::PlaceAt(Vector3 position) {
    // Noted even when placing fails, so an object that stays put off the mesh is not searched for
    // every frame.
    syncedPosition_ = position;
    if (!NavMesh::Instance().tiles()) {
        LeaveMesh();
        // With no mesh yet the request stays open and is met once one is baked.
        placementPending_ = registered_;
        return;
    }
    placementPending_ = false;
    if (!StandOnMesh(position)) {
        LeaveMesh();
        return;
    }
    if (hasPath_ && !Plan(destination_)) ClearPath();
}

bool NavMeshAgent::StandOnMesh(Vector3 position) {
    dtPolyRef ref = 0;
    Vector3 nearest;
    if (!Tiles().FindNearest(position, kStandingReach, ref, nearest)) return false;
    // This drops the corridor's path while hasPath_ stays as it was, so the caller has to plan
    // again or clear the path.
    walker_->corridor.reset(ref, &nearest.x);
    walker_->walls.reset();
    onMesh_ = true;
    WritePosition(nearest);
    return true;
}

// The path is forgotten too: an agent put back later stands still until it gets a new destination.
void NavMeshAgent::LeaveMesh() {
    onMesh_ = false;
    hasPath_ = false;
    partialPath_ = false;
    remaining_ = 0;
    velocity_ = desiredVelocity_ = Vector3::zero();
}

// Nothing changes until a path is found, so after a failed SetDestination the old path goes on.
// Callers whose corridor is out of date clear it instead.
bool NavMeshAgent::Plan(Vector3 target) {
    NavMeshTiles& tiles = Tiles();
    dtPolyRef endRef = 0;
    Vector3 end;
    if (!tiles.FindNearest(target, kDestinationReach, endRef, end)) return false;
    dtPathCorridor& corridor = walker_->corridor;
    const auto path = tiles.FindPath(corridor.getFirstPoly(), ToVector(corridor.getPos()), endRef, end);
    if (path.empty()) return false;
    // The path ends elsewhere when endRef cannot be reached; the end is then moved onto the last
    // polygon, so that the corridor's target lies within it.
    partialPath_ = path.back() != endRef;
    if (partialPath_) {
        Vector3 reachable = end;
        tiles.query().closestPointOnPoly(path.back(), &end.x, &reachable.x, nullptr);
        end = reachable;
    }
    corridor.setCorridor(&end.x, path.data(), static_cast<int>(path.size()));
    // The target asked for is kept, not the reachable end, so a later plan can go all the way.
    destination_ = target;
    hasPath_ = true;
    MeasurePath();
    return true;
}

void NavMeshAgent::ClearPath() {
    hasPath_ = false;
    partialPath_ = false;
    remaining_ = 0;
    if (onMesh_) walker_->corridor.reset(walker_->corridor.getFirstPoly(), walker_->corridor.getPos());
}

void NavMeshAgent::MeasurePath() {
    const dtPathCorridor& corridor = walker_->corridor;
    const Vector3 here = ToVector(corridor.getPos());
    const auto points = Tiles().StraightPath(corridor.getPos(), corridor.getTarget(), corridor.getPath(),
                                             corridor.getPathCount());
    remaining_ = 0;
    steeringTarget_ = afterSteeringTarget_ = here;
    Vector3 previous = here;
    int corners = 0;
    // Each corner takes three floats, so i is the index of its x.
    for (std::size_t i = 0; i + 2 < points.size(); i += 3) {
        const Vector3 point = ToVector(&points[i]);
        // Only corners underfoot at the start are passed over, as they give no direction to walk
        // in.
        if (corners == 0 && AcrossSqr(point, here) <= kCornerReachedSqr) continue;
        if (corners == 0) steeringTarget_ = point;
        // The first corner fills both targets and the second replaces only this one, so on the
        // last leg the two are the same.
        if (corners <= 1) afterSteeringTarget_ = point;
        ++corners;
        remaining_ += Vector3::Distance(previous, point);
        previous = point;
    }
}

Vector3 NavMeshAgent::DesiredVelocity() const {
    // The last test also keeps the square root below from a negative argument.
    if (!hasPath_ || isStopped || remaining_ <= stoppingDistance + kArrivalSlack) return Vector3::zero();
    Vector3 ahead = steeringTarget_ - nextPosition();
    ahead.y = 0;
    // With speed 5, acceleration 8 and 1 unit left to the stopping point, the root of 2 × 8 × 1 is
    // 4, so braking sets the speed.
    float wanted = speed;
    // The speed from which the agent can still stop by the stopping point.
    if (autoBraking) wanted = std::min(wanted, std::sqrt(2.f * acceleration * (remaining_ - stoppingDistance)));
    return ahead.normalized() * wanted;
}

void NavMeshAgent::WritePosition(Vector3 position) {
    if (!updatePosition) return;
    transform()->set_position(position);
    // Read back because the parents' transforms can round the value, and that difference must not
    // pass for an outside move.
    syncedPosition_ = transform()->position();
}

void NavMeshAgent::Turn(Vector3 direction, float dt) {
    direction.y = 0;
    // A step this short has no usable heading, so the agent keeps facing as it was.
    if (!updateRotation || direction.sqrMagnitude() < 1e-10f) return;
    Transform* t = transform();
    t->set_rotation(Quaternion::RotateTowards(t->rotation(), Quaternion::LookRotation(direction), angularSpeed * dt));
}

}  // namespace engine

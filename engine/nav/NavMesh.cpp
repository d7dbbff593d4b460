/*
 * Keeps one baked mesh in step with the enabled volumes and obstacles, and moves the agents over
 * it. Adding or removing a mark only sets a flag; Sync, run by queries and by each frame's Tick,
 * then rebuilds or carves. The lists hold plain pointers, so an object has to remove itself before
 * it is destroyed.
 */
#include "engine/nav/NavMesh.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/AgentAvoidance.h"
#include "engine/nav/NavBakeCache.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshMarks.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshTiles.h"

namespace engine {

namespace {

// Keeps the order of the rest, which bakes and agent steps follow; a pointer that is not listed
// changes nothing.
template <class T>
void EraseFrom(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

struct NavMesh::KeptLayout {
    NavMeshGeometry geometry;
    std::shared_ptr<const NavMeshLayers> layers;
};

NavMesh::NavMesh(Engine& engine) : avoidance_(std::make_unique<AgentAvoidance>()) {
    engine.AddHook(FramePhase::Update, [this] { Tick(); });
}

NavMesh::~NavMesh() = default;

NavMesh& NavMesh::Instance() { return Engine::Current().Service<NavMesh>(); }

NavMesh* NavMesh::Find() { return Engine::HasCurrent() ? Engine::Current().FindService<NavMesh>() : nullptr; }

bool NavMesh::SamplePosition(Vector3 sourcePosition, float maxDistance, NavMeshHit& hit) {
    NavMesh& mesh = Instance();
    mesh.Sync();
    hit = NavMeshHit{};
    if (!mesh.tiles_ || maxDistance < 0) return false;
    dtPolyRef ref = 0;
    Vector3 nearest;
    if (!mesh.tiles_->FindNearest(sourcePosition, Vector3(maxDistance, maxDistance, maxDistance), ref, nearest))
        return false;
    // The search box reaches into its corners; the distance is what counts.
    const float distance = Vector3::Distance(sourcePosition, nearest);
    // With maxDistance 1, a point 0.9 away along each axis is inside the box but 1.56 away, so it
    // is refused and hit stays at infinity.
    if (distance > maxDistance) return false;
    hit.position = nearest;
    hit.distance = distance;
    hit.hit = true;
    return true;
}

void NavMesh::RemoveAllNavMeshData() {
    NavMesh& mesh = Instance();
    mesh.tiles_.reset();
    // Volumes still listed must not bring the mesh back: while this is set Sync does not rebuild,
    // until AddVolume with ground or Build clears it.
    mesh.removed_ = true;
    mesh.volumesChanged_ = false;
    mesh.pendingUncarves_.clear();
    for (NavMeshObstacle* obstacle : mesh.obstacles_) obstacle->carveRef_ = 0;
    for (NavMeshAgent* agent : mesh.agents_) agent->OnMeshReplaced();
}

void NavMesh::Build() {
    NavMesh& mesh = Instance();
    mesh.removed_ = false;
    // Runs whether or not a mark was added or removed, which is how moved marks are read again.
    mesh.Rebuild();
    mesh.ApplyCarving();
}

std::size_t NavMesh::layoutsVoxelised() { return Instance().layoutsVoxelised_; }

void NavMesh::Sync() {
    // Rebuild goes first because it sets carvingChanged_, so new tiles get their holes in the same
    // call.
    if (volumesChanged_ && !removed_) Rebuild();
    if (carvingChanged_) ApplyCarving();
}

void NavMesh::Rebuild() {
    NavMeshGeometry geometry;
    for (const NavMeshVolume* volume : volumes_) volume->AddTo(geometry);
    std::shared_ptr<const NavMeshLayers> layers = geometry.triangles().empty() ? nullptr : LayersOf(std::move(geometry));
    tiles_ = layers ? NavMeshTiles::Build(*layers) : nullptr;
    volumesChanged_ = false;
    // Holes in the old cache are gone with it; carve them again in the new one.
    pendingUncarves_.clear();
    // A reference left from the old tiles would make ApplyCarving take the obstacle for already
    // carved.
    for (NavMeshObstacle* obstacle : obstacles_) obstacle->carveRef_ = 0;
    carvingChanged_ = true;
    // Agents are placed before the new tiles have holes; if carving then changes tiles,
    // OnTilesChanged checks them again.
    for (NavMeshAgent* agent : agents_) agent->OnMeshReplaced();
}

std::shared_ptr<const NavMeshLayers> NavMesh::LayersOf(NavMeshGeometry&& geometry) {
    auto kept = std::find_if(keptLayouts_.begin(), keptLayouts_.end(),
                             [&](const KeptLayout& k) { return k.geometry == geometry; });
    if (kept != keptLayouts_.end()) {
        // Moves the match to the front: with A B C D kept, asking for C leaves C A B D, and the
        // layout unused longest is the one dropped later.
        std::rotate(keptLayouts_.begin(), kept, kept + 1);
        return keptLayouts_.front().layers;
    }
    std::shared_ptr<const NavMeshLayers> layers = NavBakeCache::Load(geometry);
    if (!layers) {
        ++layoutsVoxelised_;
        layers = NavMeshTiles::Voxelise(geometry);
        if (!layers) return nullptr;
        // Must come before the geometry is moved into keptLayouts_.
        NavBakeCache::Store(geometry, *layers);
    }
    keptLayouts_.insert(keptLayouts_.begin(), KeptLayout{std::move(geometry), layers});
    if (keptLayouts_.size() > kKeptLayouts) keptLayouts_.pop_back();
    return layers;
}

void NavMesh::ApplyCarving() {
    carvingChanged_ = false;
    if (!tiles_) {
        pendingUncarves_.clear();
        return;
    }
    // A moved obstacle has its old hole listed here and no carveRef_, so one pass closes that hole
    // and cuts the new one before a single Flush.
    for (unsigned int ref : pendingUncarves_) tiles_->Uncarve(ref);
    pendingUncarves_.clear();
    for (NavMeshObstacle* obstacle : obstacles_) {
        if (obstacle->carving_ && !obstacle->carveRef_) {
            // A result of 0 leaves the obstacle uncarved, and the next carving change tries it
            // again.
            obstacle->carveRef_ = obstacle->Carve(*tiles_);
        } else if (!obstacle->carving_ && obstacle->carveRef_) {
            tiles_->Uncarve(obstacle->carveRef_);
            obstacle->carveRef_ = 0;
        }
    }
    if (tiles_->Flush())
        for (NavMeshAgent* agent : agents_) agent->OnTilesChanged();
}

void NavMesh::NoticeMovedObstacles() {
    for (NavMeshObstacle* obstacle : obstacles_) {
        if (!obstacle->carveRef_) continue;
        const float moved = Vector3::Distance(obstacle->transform()->position(), obstacle->carvedPosition_);
        // carvedPosition_ is not updated here, so small moves add up over the frames until they
        // pass the threshold.
        if (moved <= obstacle->carvingMoveThreshold) continue;
        pendingUncarves_.push_back(obstacle->carveRef_);
        obstacle->carveRef_ = 0;
        carvingChanged_ = true;
    }
}

void NavMesh::Tick() {
    NoticeMovedObstacles();
    Sync();
    // After a long frame agents fall behind rather than take one large step.
    const float dt = std::min(Time::deltaTime(), NavMeshAgent::kMaxStepSeconds);
    bodies_.resize(agents_.size());
    // All bodies are filled before any agent steers, and all steer before any moves, so the order
    // of agents does not decide who sees whose new position.
    for (std::size_t i = 0; i < agents_.size(); ++i) agents_[i]->BeginStep(bodies_[i]);
    if (dt <= 0) return;
    for (std::size_t i = 0; i < agents_.size(); ++i) {
        const AgentBody& body = bodies_[i];
        // An agent with nowhere to go is not pushed aside by others; steering to zero brakes it.
        const bool wantsToMove = body.desiredVelocity.sqrMagnitude() > 0;
        agents_[i]->Accelerate(dt, wantsToMove ? avoidance_->Steer(i, bodies_) : Vector3::zero());
    }
    for (NavMeshAgent* agent : agents_) agent->EndStep(dt);
}

void NavMesh::AddVolume(NavMeshVolume* volume, bool ground) {
    volumes_.push_back(volume);
    volumesChanged_ = true;
    // A mark that is not ground leaves a removed mesh empty, but volumesChanged_ stays set for the
    // rebuild that ground will bring.
    if (ground) removed_ = false;
}

void NavMesh::RemoveVolume(NavMeshVolume* volume) {
    EraseFrom(volumes_, volume);
    volumesChanged_ = true;
}

void NavMesh::AddObstacle(NavMeshObstacle* obstacle) {
    obstacles_.push_back(obstacle);
    carvingChanged_ = true;
}

void NavMesh::RemoveObstacle(NavMeshObstacle* obstacle) {
    EraseFrom(obstacles_, obstacle);
    // The hole stays until the next Sync, so its reference has to outlive the obstacle.
    if (obstacle->carveRef_) pendingUncarves_.push_back(obstacle->carveRef_);
    obstacle->carveRef_ = 0;
    carvingChanged_ = true;
}

void NavMesh::AddAgent(NavMeshAgent* agent) { agents_.push_back(agent); }

void NavMesh::RemoveAgent(NavMeshAgent* agent) { EraseFrom(agents_, agent); }

}  // namespace engine

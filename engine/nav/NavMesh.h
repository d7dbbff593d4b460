// Navigation: where agents can walk and how they get there. A scene marks its ground pieces
// (NavMeshWalkable) and its buildings (NavMeshBlocker); the mesh is baked from the enabled marks
// the first time anything asks after the set of marks changed (a new scene, a new island's
// terrain), or at once with Build. Carving obstacles (NavMeshObstacle) cut holes while playing and
// re-tile only what they touch; agents (NavMeshAgent) whose path crossed a changed tile re-plan at
// once. Agents are stepped once a frame, after Update, on scaled time. The voxelised layers of the
// last few layouts are kept, so loading a layout again (the home island after a battle) only tiles
// them instead of baking it anew.
//
// One mesh per engine, baked for one agent size (the constants below): every agent keeps
// kAgentRadius from walls and holes whatever its own radius, which only sizes it against other
// agents. Marks are read when the mesh is baked, so moving one afterwards needs Build. There are no
// areas or area masks, no off-mesh links, and no path or ray queries beyond SamplePosition.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/core/math/Math.h"

namespace engine {

class AgentAvoidance;
class NavMeshAgent;
class NavMeshGeometry;
class NavMeshLayers;
class NavMeshObstacle;
class NavMeshTiles;
class NavMeshVolume;
struct AgentBody;

struct NavMeshHit {
    Vector3 position{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
    float distance = Mathf::Infinity;
    bool hit = false;
};

class NavMesh : public EngineService {
public:
    static constexpr float kAgentRadius = 0.5f;
    static constexpr float kAgentHeight = 2.0f;
    static constexpr float kAgentClimb = 0.4f;
    static constexpr float kAgentSlope = 45.0f;  // degrees

    explicit NavMesh(Engine& engine);
    ~NavMesh() override;

    // The point of the mesh nearest sourcePosition, if one lies within maxDistance; on failure
    // hit reads as at infinity.
    static bool SamplePosition(Vector3 sourcePosition, float maxDistance, NavMeshHit& hit);
    // Drops the mesh, as before a scene load: agents leave it and the mesh stays empty until a
    // walkable mark is next enabled or Build is called.
    static void RemoveAllNavMeshData();
    // Bakes the mesh from the enabled marks now.
    static void Build();
    // How many layouts were voxelised since the engine started (a layout kept from before, in
    // memory or in the bake cache on disk, is not): what a load cost, for tests and benchmarks.
    static std::size_t layoutsVoxelised();

private:
    friend class NavMeshAgent;
    friend class NavMeshObstacle;
    friend class NavMeshVolume;

    // The mesh of the running engine; Find does not make one (for teardown).
    static NavMesh& Instance();
    static NavMesh* Find();

    // Brings the mesh in line with the marks and the carving; every query calls it first.
    void Sync();
    void Rebuild();
    void ApplyCarving();
    void NoticeMovedObstacles();
    void Tick();

    NavMeshTiles* tiles() { return tiles_.get(); }
    // The layers of this layout, kept from before or voxelised now; null when it fails.
    std::shared_ptr<const NavMeshLayers> LayersOf(NavMeshGeometry&& geometry);

    void AddVolume(NavMeshVolume* volume, bool ground);
    void RemoveVolume(NavMeshVolume* volume);
    void AddObstacle(NavMeshObstacle* obstacle);
    void RemoveObstacle(NavMeshObstacle* obstacle);
    void CarvingChanged() { carvingChanged_ = true; }
    void AddAgent(NavMeshAgent* agent);
    void RemoveAgent(NavMeshAgent* agent);

    std::unique_ptr<NavMeshTiles> tiles_;
    std::unique_ptr<AgentAvoidance> avoidance_;
    // In the order they were enabled, so a bake and a frame of agents always go the same way.
    std::vector<NavMeshVolume*> volumes_;
    std::vector<NavMeshObstacle*> obstacles_;
    std::vector<NavMeshAgent*> agents_;
    std::vector<AgentBody> bodies_;  // per agent, refilled every frame
    std::vector<unsigned int> pendingUncarves_;
    struct KeptLayout;
    static constexpr std::size_t kKeptLayouts = 4;
    std::vector<KeptLayout> keptLayouts_;  // the latest first
    std::size_t layoutsVoxelised_ = 0;
    bool volumesChanged_ = false;
    bool removed_ = false;  // RemoveAllNavMeshData ran and no ground came since
    bool carvingChanged_ = false;
};

}  // namespace engine

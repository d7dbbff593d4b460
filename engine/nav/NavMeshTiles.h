// The baked data behind NavMesh, internal to nav/: Recast voxelises the walkable geometry into
// tile layers that a Detour tile cache keeps; carving obstacles are holes the cache cuts into those
// layers, re-tiling only the tiles they touch. Also the Detour query every agent shares, with
// scratch buffers so that paths are found without allocating. Game code never sees this.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>

#include "engine/core/math/Math.h"

struct dtTileCacheAlloc;
struct dtTileCacheCompressor;
struct dtTileCacheMeshProcess;

namespace engine {

// What the enabled marks of a scene add up to, in world space.
class NavMeshGeometry {
public:
    // A convex hole through everything walkable between bottom and top.
    struct Cutout {
        std::vector<float> footprint;  // x, y, z per corner
        float bottom = 0;
        float top = 0;
        friend bool operator==(const Cutout&, const Cutout&) = default;
    };

    // Two triangles over a quad given in cyclic order, wound so they face `outward`.
    void AddQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 outward);
    // The hole under the convex hull of `points` seen from above.
    void AddCutout(std::span<const Vector3> points);

    const std::vector<float>& vertices() const { return vertices_; }
    const std::vector<int>& triangles() const { return triangles_; }
    const std::vector<Cutout>& cutouts() const { return cutouts_; }

    // The same layout, to the last float.
    friend bool operator==(const NavMeshGeometry&, const NavMeshGeometry&) = default;

private:
    void AddTriangle(Vector3 a, Vector3 b, Vector3 c);

    std::vector<float> vertices_;
    std::vector<int> triangles_;
    std::vector<Cutout> cutouts_;
};

// The voxelised layers of a layout, before any carving: the costly part of a bake, kept so that
// the same layout loaded again is only tiled from them. Opaque outside NavMeshTiles.cpp.
class NavMeshLayers;

class NavMeshTiles {
public:
    // Longest corridor of polygons a path may have.
    static constexpr int kMaxPathPolys = 512;

    // Null when the geometry has nothing to walk on or Recast fails on it.
    static std::shared_ptr<const NavMeshLayers> Voxelise(const NavMeshGeometry& geometry);
    // The layers as bytes appended to `out`, and back: null when the bytes are not layers this
    // build's bake settings would make (another version, other settings, damage).
    static void WriteLayers(const NavMeshLayers& layers, std::string& out);
    static std::shared_ptr<const NavMeshLayers> ReadLayers(std::string_view bytes);
    // A fresh mesh (no holes carved) from the layers; null when Detour fails on them.
    static std::unique_ptr<NavMeshTiles> Build(const NavMeshLayers& layers);
    ~NavMeshTiles();
    NavMeshTiles(const NavMeshTiles&) = delete;
    NavMeshTiles& operator=(const NavMeshTiles&) = delete;

    dtNavMeshQuery& query() { return *query_; }
    const dtQueryFilter& filter() const { return filter_; }

    // The mesh point nearest `point` inside the box of those half extents around it.
    bool FindNearest(Vector3 point, Vector3 halfExtents, dtPolyRef& ref, Vector3& nearest) const;
    // Polygons from start to end, or to the reachable polygon nearest the end. Valid until the
    // next call; empty when there is no path at all.
    std::span<const dtPolyRef> FindPath(dtPolyRef startRef, Vector3 start, dtPolyRef endRef, Vector3 end);
    // The corners of the shortest way through a corridor, start and end included, as x, y, z
    // triples. Valid until the next call.
    std::span<const float> StraightPath(const float* start, const float* end, const dtPolyRef* corridor,
                                        int corridorSize);

    // Holes are grown by the agent radius, so agents keep clear of the shape itself. They take
    // effect at the next Flush; 0 means the cache is full.
    dtObstacleRef CarveBox(Vector3 center, Vector3 halfExtents, float yawRadians);
    dtObstacleRef CarveCylinder(Vector3 center, float radius, float height);
    void Uncarve(dtObstacleRef ref);
    // Re-tiles whatever the carving asked for; true when any tile changed.
    bool Flush();

private:
    NavMeshTiles();
    void BeginRequest();
    void ProcessRequests();

    std::unique_ptr<dtTileCacheAlloc> alloc_;
    std::unique_ptr<dtTileCacheCompressor> compressor_;
    std::unique_ptr<dtTileCacheMeshProcess> meshProcess_;
    dtTileCache* cache_ = nullptr;
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    dtQueryFilter filter_;
    int pendingRequests_ = 0;
    bool changed_ = false;
    std::vector<dtPolyRef> pathScratch_;
    std::vector<float> straightScratch_;
};

}  // namespace engine

/*
 * Turns triangles and cutouts into a tiled Detour mesh that can be searched and have holes cut in
 * it while running. Voxelise does the Recast work and gives NavMeshLayers, which WriteLayers and
 * ReadLayers can store and load; Build copies those layers into a tile cache and makes the mesh
 * and its query from them. Carving requests wait in the cache in batches, so Flush must run before
 * the mesh is sure to show them. FindPath and StraightPath return views of scratch buffers, which
 * the next call of the same method overwrites.
 */
#include "engine/nav/NavMeshTiles.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include <DetourCommon.h>
#include <DetourNavMeshBuilder.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include "engine/nav/NavBakeBytes.h"
#include "engine/nav/NavMesh.h"

namespace engine {

static_assert(sizeof(Vector3) == 3 * sizeof(float), "Vector3 is handed to Detour as float[3]");

namespace {

// A third of the agent radius across and a tenth of a unit up, as an editor bakes by default.
constexpr float kCellSize = NavMesh::kAgentRadius / 3.f;
constexpr float kCellHeight = 0.1f;
// Cells along one side of a tile. AddTileLayers narrows layer widths and heights to unsigned char,
// so this must not exceed 255.
constexpr int kTileCells = 64;
// Floors above one another in a tile each need a layer. The cache's capacity and the checks on
// stored layers are both worked out from this number.
constexpr int kMaxLayersPerTile = 4;
constexpr int kMaxObstacles = 256;
// A search that runs out of nodes ends with a path to the closest place it had found, so this
// limits how far a winding route can be followed.
constexpr int kMaxSearchNodes = 2048;
// How far, in cells, a simplified tile outline may stray from the raw voxel edge.
constexpr float kEdgeMaxError = 1.3f;
constexpr unsigned short kWalkableFlag = 1;
// Each carving request may touch up to 8 tiles and the cache rebuilds at most 64 per batch.
constexpr int kRequestsPerBatch = 8;

// Voxel counts, with a hair of slack so 0.4 / 0.1 is 4 and not 3.
int VoxelsAtLeast(float length, float voxel) { return static_cast<int>(std::ceil(length / voxel - 1e-3f)); }
// Rounds down where VoxelsAtLeast rounds up: headroom and radius must not come out short, and
// climb must not come out higher than an agent can step.
int VoxelsAtMost(float length, float voxel) { return static_cast<int>(std::floor(length / voxel + 1e-3f)); }

// Layers are small and few; storing them as they are is cheaper than compressing them.
struct RawCompressor final : dtTileCacheCompressor {
    int maxCompressedSize(const int bufferSize) override { return bufferSize; }
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override {
        return Copy(buffer, bufferSize, compressed, maxCompressedSize, compressedSize);
    }
    dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                        const int maxBufferSize, int* bufferSize) override {
        return Copy(compressed, compressedSize, buffer, maxBufferSize, bufferSize);
    }
    // Serves both directions, since stored and unpacked bytes are the same. When the room is too
    // small it fails before writing anything, and `copied` keeps its old value.
    static dtStatus Copy(const unsigned char* from, int size, unsigned char* to, int room, int* copied) {
        if (size > room) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(to, from, static_cast<std::size_t>(size));
        *copied = size;
        return DT_SUCCESS;
    }
};

// Every polygon the cache builds is plain walkable ground; the filter needs a flag to pass it.
struct WalkableFlags final : dtTileCacheMeshProcess {
    // The cache calls this for each mesh tile it builds, including those rebuilt by carving, so
    // rebuilt ground gets its flag back too.
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override {
        for (int i = 0; i < params->polyCount; ++i) {
            polyAreas[i] = 0;
            polyFlags[i] = kWalkableFlag;
        }
    }
};

// Each Recast type has its own free function; the overloads let one deleter serve them all, so
// early returns in AddTileLayers leak nothing.
struct RecastFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcHeightfieldLayerSet* p) const { rcFreeHeightfieldLayerSet(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

// The voxel grid shared by every tile.
struct BakeGrid {
    float origin[3];
    float top;
    int tilesX;
    int tilesZ;
    // Agent limits in voxels: height and climb count steps of kCellHeight, radius counts cells of
    // kCellSize.
    int walkableHeight;
    int walkableClimb;
    int walkableRadius;
    int border;

    float tileWorldSize() const { return kTileCells * kCellSize; }
};

BakeGrid MakeGrid(const std::vector<float>& vertices) {
    float bmin[3], bmax[3];
    rcCalcBounds(vertices.data(), static_cast<int>(vertices.size() / 3), bmin, bmax);
    BakeGrid grid{};
    grid.origin[0] = bmin[0];
    // Whole voxels from y = 0, so ground at a multiple of the voxel height bakes exactly there.
    grid.origin[1] = std::floor(bmin[1] / kCellHeight) * kCellHeight - kCellHeight;
    grid.origin[2] = bmin[2];
    // Adds an agent's height above the highest vertex, so the field also spans the headroom over
    // the topmost ground.
    grid.top = bmax[1] + NavMesh::kAgentHeight;
    int cellsX = 0, cellsZ = 0;
    rcCalcGridSize(bmin, bmax, kCellSize, &cellsX, &cellsZ);
    // Rounds up to whole tiles: 64 cells need one tile, 65 need (65 + 63) / 64 = 2. Geometry with
    // no width still gets one.
    grid.tilesX = std::max(1, (cellsX + kTileCells - 1) / kTileCells);
    grid.tilesZ = std::max(1, (cellsZ + kTileCells - 1) / kTileCells);
    grid.walkableHeight = VoxelsAtLeast(NavMesh::kAgentHeight, kCellHeight);
    grid.walkableClimb = VoxelsAtMost(NavMesh::kAgentClimb, kCellHeight);
    grid.walkableRadius = VoxelsAtLeast(NavMesh::kAgentRadius, kCellSize);
    // With a radius of 3 cells this is 6. Erosion also eats inwards from the outer edge of the
    // field, and the border must be wide enough to keep that out of the tile itself.
    grid.border = grid.walkableRadius + 3;
    return grid;
}

// The geometry as Recast should see it: a surface lands on top of the voxel that holds it, so
// lowering everything by half a voxel puts ground on whole-voxel heights exactly where it is.
std::vector<float> LoweredVertices(const std::vector<float>& vertices) {
    std::vector<float> lowered = vertices;
    // Ground at y = 1 goes to 0.95, inside the voxel from 0.9 to 1.0, whose top is 1.0 again. The
    // spare voxel MakeGrid puts below the lowest vertex keeps lowered ground inside the field.
    for (std::size_t i = 1; i < lowered.size(); i += 3) lowered[i] -= kCellHeight * 0.5f;
    return lowered;
}

}  // namespace

// The result of a bake, independent of any mesh. Build only reads it, so the same layers can serve
// several meshes.
class NavMeshLayers {
public:
    BakeGrid grid;
    std::vector<std::vector<unsigned char>> tiles;  // one cache layer each, as the cache stores it
};

namespace {

// Voxelises one tile (with a border so erosion matches across tiles) and adds its layers.
bool AddTileLayers(int tx, int tz, const std::vector<float>& vertices, const NavMeshGeometry& geometry,
                   const std::vector<unsigned char>& triangleAreas, dtTileCacheCompressor& compressor,
                   NavMeshLayers& out) {
    // The grid must be filled in before the first call. On false, `out` may already hold some of
    // this tile's layers, so Voxelise drops the whole set.
    const BakeGrid& grid = out.grid;
    rcContext ctx(false);
    const int size = kTileCells + grid.border * 2;
    const float borderWorld = grid.border * kCellSize;
    // With a border of 6, tile 1 covers cells 58 to 134 from the origin: its own 64 to 128 and 6
    // more on each side, which is the 76 of `size`.
    const float bmin[3] = {grid.origin[0] + tx * grid.tileWorldSize() - borderWorld, grid.origin[1],
                           grid.origin[2] + tz * grid.tileWorldSize() - borderWorld};
    const float bmax[3] = {grid.origin[0] + (tx + 1) * grid.tileWorldSize() + borderWorld, grid.top,
                           grid.origin[2] + (tz + 1) * grid.tileWorldSize() + borderWorld};

    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, size, size, bmin, bmax, kCellSize, kCellHeight)) return false;
    const auto& triangles = geometry.triangles();
    if (!rcRasterizeTriangles(&ctx, vertices.data(), static_cast<int>(vertices.size() / 3), triangles.data(),
                              triangleAreas.data(), static_cast<int>(triangles.size() / 3), *solid,
                              grid.walkableClimb))
        return false;
    // No ledge filter: erosion already keeps agents their radius from every drop, and the filter
    // would take another voxel off each edge.
    rcFilterLowHangingWalkableObstacles(&ctx, grid.walkableClimb, *solid);
    // Runs after the low-obstacle filter, so a step which that filter made walkable is still
    // refused when there is too little headroom above it.
    rcFilterWalkableLowHeightSpans(&ctx, grid.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield> compact(rcAllocCompactHeightfield());
    if (!compact || !rcBuildCompactHeightfield(&ctx, grid.walkableHeight, grid.walkableClimb, *solid, *compact))
        return false;
    solid.reset();
    // Cut before eroding, so agents keep their radius from the cut-outs as from the ground's edge.
    for (const auto& cutout : geometry.cutouts())
        rcMarkConvexPolyArea(&ctx, cutout.footprint.data(), static_cast<int>(cutout.footprint.size() / 3),
                             cutout.bottom - NavMesh::kAgentClimb, cutout.top, RC_NULL_AREA, *compact);
    if (!rcErodeWalkableArea(&ctx, grid.walkableRadius, *compact)) return false;

    // The compact field can hold floors over one another, but a cache layer is a flat grid with
    // one height per cell. This splits them into layers and leaves the border out.
    RecastPtr<rcHeightfieldLayerSet> layers(rcAllocHeightfieldLayerSet());
    if (!layers || !rcBuildHeightfieldLayers(&ctx, *compact, grid.border, grid.walkableHeight, *layers))
        return false;
    // Further layers are left out, as Build sizes the cache for this many per tile.
    for (int i = 0; i < std::min(layers->nlayers, kMaxLayersPerTile); ++i) {
        const rcHeightfieldLayer& layer = layers->layers[i];
        dtTileCacheLayerHeader header{};
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = tx;
        // Detour numbers tiles in its own flat x and y, and its y runs along world z.
        header.ty = tz;
        header.tlayer = i;
        dtVcopy(header.bmin, layer.bmin);
        dtVcopy(header.bmax, layer.bmax);
        header.width = static_cast<unsigned char>(layer.width);
        header.height = static_cast<unsigned char>(layer.height);
        header.minx = static_cast<unsigned char>(layer.minx);
        header.maxx = static_cast<unsigned char>(layer.maxx);
        header.miny = static_cast<unsigned char>(layer.miny);
        header.maxy = static_cast<unsigned char>(layer.maxy);
        header.hmin = static_cast<unsigned short>(layer.hmin);
        header.hmax = static_cast<unsigned short>(layer.hmax);
        unsigned char* data = nullptr;
        int dataSize = 0;
        if (dtStatusFailed(dtBuildTileCacheLayer(&compressor, &header, layer.heights, layer.areas, layer.cons,
                                                 &data, &dataSize)))
            return false;
        out.tiles.emplace_back(data, data + dataSize);
        // The bytes came from Detour's allocator, so they go back through dtFree once the vector
        // has its copy.
        dtFree(data);
    }
    return true;
}

// Andrew's monotone chain over (x, z); collinear and repeated points are dropped.
std::vector<Vector3> HullFromAbove(std::span<const Vector3> points) {
    // Needs at least one point, since each pass ends by popping one; AddCutout turns empty input
    // away first.
    std::vector<Vector3> sorted(points.begin(), points.end());
    std::sort(sorted.begin(), sorted.end(),
              [](Vector3 a, Vector3 b) { return a.x < b.x || (a.x == b.x && a.z < b.z); });
    // Positive when the path o, a, b turns from +x towards +z. For (0,0), (1,0), (2,0) it is 0, so
    // the middle point is dropped.
    auto turn = [](Vector3 o, Vector3 a, Vector3 b) { return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x); };
    std::vector<Vector3> hull;
    for (int pass = 0; pass < 2; ++pass) {
        // Keeps the second pass from popping corners the first one settled. For a unit square the
        // first pass leaves (0,0), (1,0) and the second adds (1,1), (0,1).
        const std::size_t chainStart = hull.size();
        for (Vector3 p : sorted) {
            while (hull.size() >= chainStart + 2 && turn(hull[hull.size() - 2], hull.back(), p) <= 0) hull.pop_back();
            hull.push_back(p);
        }
        hull.pop_back();  // the first point of the other chain
        std::reverse(sorted.begin(), sorted.end());
    }
    return hull;
}

}  // namespace

void NavMeshGeometry::AddTriangle(Vector3 a, Vector3 b, Vector3 c) {
    for (Vector3 v : {a, b, c}) {
        // The index is taken before the push: with 6 floats stored, the next vertex is number 2.
        // Vertices are not shared between triangles.
        triangles_.push_back(static_cast<int>(vertices_.size() / 3));
        vertices_.insert(vertices_.end(), {v.x, v.y, v.z});
    }
}

// Corners must follow one another around the quad, in either direction. Swapping b and d reverses
// the winding but keeps the diagonal a-c that both triangles share. Only the side `outward` points
// to matters, not its length.
void NavMeshGeometry::AddQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 outward) {
    // Recast takes a triangle as walkable when its normal (b - a) x (c - a) points up.
    if (Vector3::Dot(Vector3::Cross(b - a, c - a), outward) < 0) std::swap(b, d);
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

void NavMeshGeometry::AddCutout(std::span<const Vector3> points) {
    if (points.empty()) return;
    Cutout cutout;
    // The height range spans all the points, not just the hull's. AddTileLayers cuts from
    // kAgentClimb below `bottom`, so a box standing slightly above the ground still cuts it.
    cutout.bottom = cutout.top = points.front().y;
    for (Vector3 p : points) {
        cutout.bottom = std::min(cutout.bottom, p.y);
        cutout.top = std::max(cutout.top, p.y);
    }
    std::vector<Vector3> hull = HullFromAbove(points);
    // Points on one spot or one vertical plane leave at most two corners, which enclose nothing to
    // cut.
    if (hull.size() < 3) return;
    for (Vector3 p : hull) cutout.footprint.insert(cutout.footprint.end(), {p.x, p.y, p.z});
    cutouts_.push_back(std::move(cutout));
}

NavMeshTiles::NavMeshTiles()
    : alloc_(std::make_unique<dtTileCacheAlloc>()),
      compressor_(std::make_unique<RawCompressor>()),
      meshProcess_(std::make_unique<WalkableFlags>()),
      pathScratch_(kMaxPathPolys),
      straightScratch_((kMaxPathPolys + 2) * 3) {}

// The query refers to the mesh, so it goes first. This body runs before the members are destroyed,
// so the allocator and compressor given to the cache outlive it. After a failed Build some
// pointers are still null, which Detour's free functions accept.
NavMeshTiles::~NavMeshTiles() {
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
    dtFreeTileCache(cache_);
}

std::shared_ptr<const NavMeshLayers> NavMeshTiles::Voxelise(const NavMeshGeometry& geometry) {
    if (geometry.triangles().empty()) return nullptr;
    auto layers = std::make_shared<NavMeshLayers>();
    layers->grid = MakeGrid(geometry.vertices());
    const std::vector<float> vertices = LoweredVertices(geometry.vertices());
    const auto& triangles = geometry.triangles();
    // rcMarkWalkableTriangles sets only triangles gentle enough to walk on, so the others must
    // start as RC_NULL_AREA. They are still voxelised and can block headroom.
    std::vector<unsigned char> areas(triangles.size() / 3, RC_NULL_AREA);
    rcContext ctx(false);
    rcMarkWalkableTriangles(&ctx, NavMesh::kAgentSlope, vertices.data(), static_cast<int>(vertices.size() / 3),
                            triangles.data(), static_cast<int>(areas.size()), areas.data());
    RawCompressor compressor;
    for (int tz = 0; tz < layers->grid.tilesZ; ++tz)
        for (int tx = 0; tx < layers->grid.tilesX; ++tx)
            if (!AddTileLayers(tx, tz, vertices, geometry, areas, compressor, *layers)) return nullptr;
    return layers;
}

namespace {

// What the layers depend on besides the layout: kept layers baked with other settings are stale.
struct BakeSettings {
    // Any constant that alters what AddTileLayers produces belongs in this struct; otherwise
    // ReadLayers would accept layers baked with the old value.
    float cellSize = kCellSize;
    float cellHeight = kCellHeight;
    int tileCells = kTileCells;
    int maxLayersPerTile = kMaxLayersPerTile;
    float agentHeight = NavMesh::kAgentHeight;
    float agentRadius = NavMesh::kAgentRadius;
    float agentClimb = NavMesh::kAgentClimb;
    float agentSlope = NavMesh::kAgentSlope;
    int layerVersion = DT_TILECACHE_VERSION;
    int layerMagic = DT_TILECACHE_MAGIC;

    bool operator==(const BakeSettings&) const = default;
};

// A kept layer must be one the cache can take for a tile of the grid.
bool FitsGrid(const std::vector<unsigned char>& layer, const BakeGrid& grid) {
    if (layer.size() < sizeof(dtTileCacheLayerHeader)) return false;
    dtTileCacheLayerHeader header;
    // Copied out because the bytes of a stored layer need not be aligned for the header.
    std::memcpy(&header, layer.data(), sizeof header);
    // A layer holds three bytes per cell (height, area, connections), so 64 by 64 cells need 12288
    // bytes after the header. Shorter data would make the cache read past its end.
    return header.magic == DT_TILECACHE_MAGIC && header.version == DT_TILECACHE_VERSION && header.tx >= 0 &&
           header.tx < grid.tilesX && header.ty >= 0 && header.ty < grid.tilesZ && header.tlayer >= 0 &&
           header.tlayer < kMaxLayersPerTile &&
           layer.size() >= sizeof header + static_cast<std::size_t>(header.width) * header.height * 3;
}

}  // namespace

void NavMeshTiles::WriteLayers(const NavMeshLayers& layers, std::string& out) {
    ByteWriter writer(out);
    // ReadLayers takes the values in this same order, settings first, so stale data is refused
    // before the rest is read.
    writer.Value(BakeSettings{});
    writer.Value(layers.grid);
    writer.Value(static_cast<std::uint64_t>(layers.tiles.size()));
    for (const std::vector<unsigned char>& layer : layers.tiles) writer.Items(layer);
}

std::shared_ptr<const NavMeshLayers> NavMeshTiles::ReadLayers(std::string_view bytes) {
    ByteReader reader(bytes);
    BakeSettings settings;
    auto layers = std::make_shared<NavMeshLayers>();
    std::uint64_t count = 0;
    if (!reader.Value(settings) || !(settings == BakeSettings{}) || !reader.Value(layers->grid) || !reader.Value(count))
        return nullptr;
    const BakeGrid& grid = layers->grid;
    constexpr int kMostTiles = 1 << 14;
    // Dividing avoids an overflowing product, and the tests before it rule out division by zero.
    // With 200 tiles along z, at most 16384 / 200 = 81 fit along x. The count is limited before
    // resize, so damaged bytes cannot ask for a huge allocation.
    if (grid.tilesX < 1 || grid.tilesZ < 1 || grid.tilesX > kMostTiles / grid.tilesZ ||
        count > static_cast<std::uint64_t>(grid.tilesX) * grid.tilesZ * kMaxLayersPerTile)
        return nullptr;
    layers->tiles.resize(static_cast<std::size_t>(count));
    for (std::vector<unsigned char>& layer : layers->tiles)
        if (!reader.Items(layer) || !FitsGrid(layer, grid)) return nullptr;
    // Bytes left over mean the data is not what WriteLayers wrote, so it is refused as well.
    return reader.atEnd() ? layers : nullptr;
}

std::unique_ptr<NavMeshTiles> NavMeshTiles::Build(const NavMeshLayers& layers) {
    const BakeGrid& grid = layers.grid;
    // Each early return destroys this object, and its destructor frees whatever had been made by
    // then.
    std::unique_ptr<NavMeshTiles> tiles(new NavMeshTiles());

    dtTileCacheParams cacheParams{};
    dtVcopy(cacheParams.orig, grid.origin);
    cacheParams.cs = kCellSize;
    cacheParams.ch = kCellHeight;
    cacheParams.width = kTileCells;
    cacheParams.height = kTileCells;
    // The cache takes these in world units, unlike the voxel counts used for baking.
    cacheParams.walkableHeight = NavMesh::kAgentHeight;
    cacheParams.walkableRadius = NavMesh::kAgentRadius;
    cacheParams.walkableClimb = NavMesh::kAgentClimb;
    cacheParams.maxSimplificationError = kEdgeMaxError;
    cacheParams.maxTiles = grid.tilesX * grid.tilesZ * kMaxLayersPerTile;
    cacheParams.maxObstacles = kMaxObstacles;
    tiles->cache_ = dtAllocTileCache();
    if (!tiles->cache_ || dtStatusFailed(tiles->cache_->init(&cacheParams, tiles->alloc_.get(),
                                                              tiles->compressor_.get(), tiles->meshProcess_.get())))
        return nullptr;

    // Tile and polygon numbers share 22 bits of a 32-bit reference, leaving the 10 bits Detour
    // demands for its salt. For 3 by 2 tiles, 24 layers round up to 32: 5 bits for tiles and 17
    // for polygons, or 131072 per tile.
    const unsigned int tileBits =
        std::min(dtIlog2(dtNextPow2(static_cast<unsigned int>(cacheParams.maxTiles))), 14u);
    dtNavMeshParams meshParams{};
    dtVcopy(meshParams.orig, grid.origin);
    meshParams.tileWidth = grid.tileWorldSize();
    meshParams.tileHeight = grid.tileWorldSize();
    meshParams.maxTiles = 1 << tileBits;
    meshParams.maxPolys = 1 << (22 - tileBits);
    tiles->mesh_ = dtAllocNavMesh();
    if (!tiles->mesh_ || dtStatusFailed(tiles->mesh_->init(&meshParams))) return nullptr;

    // The cache owns what it is given and carving rewrites nothing in it, but the layers outlive
    // this mesh and serve the next one: each mesh gets its own copy.
    for (const std::vector<unsigned char>& layer : layers.tiles) {
        const int size = static_cast<int>(layer.size());
        auto* data = static_cast<unsigned char*>(dtAlloc(layer.size(), DT_ALLOC_PERM));
        if (!data) return nullptr;
        std::memcpy(data, layer.data(), layer.size());
        if (dtStatusFailed(tiles->cache_->addTile(data, size, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
            // The cache takes ownership only when addTile succeeds, so a refused copy must be
            // freed here.
            dtFree(data);
            return nullptr;
        }
    }
    // Grid places without a layer build nothing and still succeed, so gaps in the ground are no
    // failure.
    for (int tz = 0; tz < grid.tilesZ; ++tz)
        for (int tx = 0; tx < grid.tilesX; ++tx)
            if (dtStatusFailed(tiles->cache_->buildNavMeshTilesAt(tx, tz, tiles->mesh_))) return nullptr;

    tiles->query_ = dtAllocNavMeshQuery();
    if (!tiles->query_ || dtStatusFailed(tiles->query_->init(tiles->mesh_, kMaxSearchNodes))) return nullptr;
    return tiles;
}

bool NavMeshTiles::FindNearest(Vector3 point, Vector3 halfExtents, dtPolyRef& ref, Vector3& nearest) const {
    // Detour reports success even when no polygon lies within the extents and signals that with a
    // zero ref, so both are tested. On failure `nearest` keeps its old value.
    ref = 0;
    Vector3 found = point;
    if (dtStatusFailed(query_->findNearestPoly(&point.x, &halfExtents.x, &filter_, &ref, &found.x)) || !ref)
        return false;
    nearest = found;
    return true;
}

// An unreachable end still gives a path, to the polygon closest to it. Callers must compare the
// last polygon with endRef to tell; a path longer than kMaxPathPolys is cut off and looks the
// same.
std::span<const dtPolyRef> NavMeshTiles::FindPath(dtPolyRef startRef, Vector3 start, dtPolyRef endRef, Vector3 end) {
    int count = 0;
    if (dtStatusFailed(query_->findPath(startRef, endRef, &start.x, &end.x, &filter_, pathScratch_.data(), &count,
                                        kMaxPathPolys)))
        return {};
    return {pathScratch_.data(), static_cast<std::size_t>(count)};
}

std::span<const float> NavMeshTiles::StraightPath(const float* start, const float* end, const dtPolyRef* corridor,
                                                  int corridorSize) {
    int count = 0;
    if (dtStatusFailed(query_->findStraightPath(start, end, corridor, corridorSize, straightScratch_.data(), nullptr,
                                                nullptr, &count, static_cast<int>(straightScratch_.size() / 3))))
        return {};
    // Three floats per corner, so 4 corners give 12. The start and end points count as corners.
    return {straightScratch_.data(), static_cast<std::size_t>(count) * 3};
}

dtObstacleRef NavMeshTiles::CarveBox(Vector3 center, Vector3 halfExtents, float yawRadians) {
    BeginRequest();
    // Reach down to the ground the shape stands on.
    center.y -= NavMesh::kAgentClimb * 0.5f;
    // Moving the centre down and growing the half height by equal amounts leaves the top in place.
    // With a climb of 0.4, a box from 0 to 2 becomes -0.4 to 2.
    halfExtents.y += NavMesh::kAgentClimb * 0.5f;
    // The layers were eroded before this hole existed, so the hole itself must include the agent's
    // radius.
    halfExtents.x += NavMesh::kAgentRadius;
    halfExtents.z += NavMesh::kAgentRadius;
    dtObstacleRef ref = 0;
    if (dtStatusFailed(cache_->addBoxObstacle(&center.x, &halfExtents.x, yawRadians, &ref))) return 0;
    changed_ = true;
    return ref;
}

dtObstacleRef NavMeshTiles::CarveCylinder(Vector3 center, float radius, float height) {
    BeginRequest();
    // Detour wants the centre of the base. For height 2 centred at y = 1 and a climb of 0.4, the
    // base is at -0.4 and the height 2.4, so the top stays at 2.
    Vector3 base = center - Vector3(0, height * 0.5f + NavMesh::kAgentClimb, 0);
    dtObstacleRef ref = 0;
    if (dtStatusFailed(cache_->addObstacle(&base.x, radius + NavMesh::kAgentRadius, height + NavMesh::kAgentClimb,
                                           &ref)))
        return 0;
    changed_ = true;
    return ref;
}

void NavMeshTiles::Uncarve(dtObstacleRef ref) {
    // Zero stands for no hole, which is also what the Carve methods return on failure, so their
    // result can be passed here unchecked.
    if (!ref) return;
    BeginRequest();
    if (dtStatusSucceed(cache_->removeObstacle(ref))) changed_ = true;
}

void NavMeshTiles::BeginRequest() {
    // Must come before each add or remove. The ninth request first finishes the eight before it,
    // so a batch touches at most 8 x 8 = 64 tiles.
    if (pendingRequests_ >= kRequestsPerBatch) ProcessRequests();
    ++pendingRequests_;
}

// Blocks until the mesh has caught up. With nothing queued, the first update already reports that
// it is up to date.
void NavMeshTiles::ProcessRequests() {
    // Each update rebuilds one tile; requests wait until the tiles of the previous batch are done.
    bool upToDate = false;
    while (!upToDate) cache_->update(0, mesh_, &upToDate);
    pendingRequests_ = 0;
}

bool NavMeshTiles::Flush() {
    ProcessRequests();
    // True when any request since the last Flush was accepted, even if BeginRequest has already
    // processed its batch; that is why the flag is separate from pendingRequests_. Reading it
    // clears it.
    return std::exchange(changed_, false);
}

}  // namespace engine

// SpatialGrid: the broad phase. A uniform grid over the ground plane (x and z; the game's world
// is flat, height is left to the exact tests), stored densely over the area in use: each cell
// lists the ids whose bounds touch it, as a chain of links drawn from one shared pool. The area
// grows (with some room to spare) when an id lands outside it and never shrinks; moving an id
// only touches the cells it leaves and enters and reuses the links it frees, so a steady scene
// allocates nothing, even as things wander into cells they never visited. An id whose bounds cover too many cells (a floor, a huge zone),
// or that would stretch the area past its limit (something far off), sits in a short list every
// query visits instead.
//
// It only finds candidates: every id it visits still needs an exact test.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/physics/Bounds.h"

namespace engine {

class SpatialGrid {
public:
    explicit SpatialGrid(float cellSize = 2.0f) : cellSize_(cellSize) {}

    // Inserts the id or moves it to new bounds.
    void Place(int id, const Bounds& bounds);
    void Remove(int id);

    // Calls visit(id) once for every id whose bounds may touch these (perhaps a few more).
    template <class Visit>
    void Query(const Bounds& bounds, Visit&& visit);

    // Calls limit = visit(id) once for every id in the cells the ray crosses, nearest cells first;
    // the walk stops once the next cell starts beyond the limit (a closest-hit search shrinks it).
    template <class Visit>
    void QueryRay(Vector3 origin, Vector3 direction, float maxDistance, Visit&& visit);

private:
    struct CellRange {
        int x0 = 0, z0 = 0, x1 = -1, z1 = -1;
        friend bool operator==(const CellRange&, const CellRange&) = default;
        long long count() const { return (static_cast<long long>(x1) - x0 + 1) * (static_cast<long long>(z1) - z0 + 1); }
    };
    struct Entry {
        CellRange range;
        bool placed = false;
        bool oversized = false;
        std::uint32_t stamp = 0;
    };

    static constexpr long long kMaxCellsPerEntry = 64;
    static constexpr long long kMaxAreaCells = 256 * 256;
    static constexpr int kGrowthMargin = 8;           // cells added on a side the area grows towards
    static constexpr int kCoordinateLimit = 1 << 20;  // keeps cell arithmetic in range for far-off bounds

    int CellOf(float v) const;
    CellRange RangeOf(const Bounds& bounds) const;
    // Grows the area to take the range in; false when that would pass the limit.
    bool Cover(const CellRange& range);
    struct CellLink {
        int id;
        int next;  // the next link of the cell, or -1
    };
    // The first link of the cell's chain (-1: empty); the cell must lie in the area.
    int& CellAt(int x, int z) {
        return cells_[static_cast<std::size_t>(x - area_.x0) * static_cast<std::size_t>(area_.z1 - area_.z0 + 1) +
                      static_cast<std::size_t>(z - area_.z0)];
    }
    template <class Visit>
    void VisitCell(int x, int z, std::uint32_t stamp, Visit& visit) {
        for (int l = CellAt(x, z); l >= 0; l = links_[static_cast<std::size_t>(l)].next)
            VisitOnce(links_[static_cast<std::size_t>(l)].id, stamp, visit);
    }
    void Link(int id, const CellRange& range);
    void Unlink(int id, const CellRange& range);
    // A fresh stamp marks ids visited by the current query.
    std::uint32_t NextStamp();
    // Visits an id unless this query saw it already.
    template <class Visit>
    void VisitOnce(int id, std::uint32_t stamp, Visit& visit);

    float cellSize_;
    std::vector<Entry> entries_;
    CellRange area_;          // every cell ever used lies inside; bounds a ray walk
    std::vector<int> cells_;  // x-major over the area: each cell's first link
    std::vector<CellLink> links_;
    int freeLinks_ = -1;  // chained through CellLink::next
    std::vector<int> oversized_;
    std::uint32_t stamp_ = 0;
};

// Inline: every placement and query starts here.
inline int SpatialGrid::CellOf(float v) const {
    const float cell = v / cellSize_;
    if (!(cell > -kCoordinateLimit)) return -kCoordinateLimit;  // also catches NaN
    if (cell > kCoordinateLimit) return kCoordinateLimit;
    // The floor of a value this small, without a call: truncation rounds negatives up.
    const int truncated = static_cast<int>(cell);
    return static_cast<float>(truncated) > cell ? truncated - 1 : truncated;
}

inline SpatialGrid::CellRange SpatialGrid::RangeOf(const Bounds& bounds) const {
    Vector3 min = bounds.min();
    Vector3 max = bounds.max();
    return {CellOf(min.x), CellOf(min.z), CellOf(max.x), CellOf(max.z)};
}

template <class Visit>
void SpatialGrid::VisitOnce(int id, std::uint32_t stamp, Visit& visit) {
    Entry& e = entries_[static_cast<std::size_t>(id)];
    if (e.stamp == stamp) return;
    e.stamp = stamp;
    visit(id);
}

template <class Visit>
void SpatialGrid::Query(const Bounds& bounds, Visit&& visit) {
    std::uint32_t stamp = NextStamp();
    for (int id : oversized_) VisitOnce(id, stamp, visit);
    CellRange range = RangeOf(bounds);
    range.x0 = std::max(range.x0, area_.x0);
    range.z0 = std::max(range.z0, area_.z0);
    range.x1 = std::min(range.x1, area_.x1);
    range.z1 = std::min(range.z1, area_.z1);
    if (range.x0 > range.x1 || range.z0 > range.z1) return;
    // A query over more cells than there are ids is cheaper as a visit of every id.
    if (range.count() > static_cast<long long>(entries_.size())) {
        for (std::size_t id = 0; id < entries_.size(); ++id)
            if (entries_[id].placed) VisitOnce(static_cast<int>(id), stamp, visit);
        return;
    }
    for (int x = range.x0; x <= range.x1; ++x)
        for (int z = range.z0; z <= range.z1; ++z) VisitCell(x, z, stamp, visit);
}

template <class Visit>
void SpatialGrid::QueryRay(Vector3 origin, Vector3 direction, float maxDistance, Visit&& visit) {
    std::uint32_t stamp = NextStamp();
    float limit = maxDistance;
    for (int id : oversized_) {
        Entry& e = entries_[static_cast<std::size_t>(id)];
        if (e.stamp == stamp) continue;
        e.stamp = stamp;
        limit = std::min(limit, visit(id));
    }
    if (area_.x0 > area_.x1) return;
    // A walk over the cells in the order the ray crosses them (x and z only).
    int x = CellOf(origin.x);
    int z = CellOf(origin.z);
    auto axisSetup = [&](float o, float d, int cell, int& step, float& tNext, float& tDelta) {
        if (std::fabs(d) < 1e-9f) {
            step = 0;
            tNext = tDelta = Mathf::Infinity;
            return;
        }
        step = d > 0 ? 1 : -1;
        float boundary = (static_cast<float>(cell) + (d > 0 ? 1.0f : 0.0f)) * cellSize_;
        tNext = (boundary - o) / d;
        tDelta = cellSize_ / std::fabs(d);
    };
    int stepX, stepZ;
    float nextX, nextZ, deltaX, deltaZ;
    axisSetup(origin.x, direction.x, x, stepX, nextX, deltaX);
    axisSetup(origin.z, direction.z, z, stepZ, nextZ, deltaZ);
    float tCell = 0.0f;
    while (tCell <= limit) {
        bool inside = x >= area_.x0 && x <= area_.x1 && z >= area_.z0 && z <= area_.z1;
        if (inside) {
            for (int l = CellAt(x, z); l >= 0; l = links_[static_cast<std::size_t>(l)].next) {
                Entry& e = entries_[static_cast<std::size_t>(links_[static_cast<std::size_t>(l)].id)];
                if (e.stamp == stamp) continue;
                e.stamp = stamp;
                limit = std::min(limit, visit(links_[static_cast<std::size_t>(l)].id));
            }
        } else {
            // Outside the used area and heading further away: nothing more to find.
            bool away = (x < area_.x0 && stepX <= 0) || (x > area_.x1 && stepX >= 0) ||
                        (z < area_.z0 && stepZ <= 0) || (z > area_.z1 && stepZ >= 0);
            if (away) return;
        }
        if (stepX == 0 && stepZ == 0) return;
        if (nextX < nextZ) {
            tCell = nextX;
            nextX += deltaX;
            x += stepX;
        } else {
            tCell = nextZ;
            nextZ += deltaZ;
            z += stepZ;
        }
    }
}

}  // namespace engine

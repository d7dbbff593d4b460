#include "engine/physics/SpatialGrid.h"

#include <algorithm>

namespace engine {

int SpatialGrid::CellOf(float v) const {
    float cell = std::floor(v / cellSize_);
    if (!(cell > -kCoordinateLimit)) return -kCoordinateLimit;  // also catches NaN
    if (cell > kCoordinateLimit) return kCoordinateLimit;
    return static_cast<int>(cell);
}

SpatialGrid::CellRange SpatialGrid::RangeOf(const Bounds& bounds) const {
    Vector3 min = bounds.min();
    Vector3 max = bounds.max();
    return {CellOf(min.x), CellOf(min.z), CellOf(max.x), CellOf(max.z)};
}

void SpatialGrid::Place(int id, const Bounds& bounds) {
    if (static_cast<std::size_t>(id) >= entries_.size()) entries_.resize(static_cast<std::size_t>(id) + 1);
    Entry& e = entries_[static_cast<std::size_t>(id)];
    CellRange range = RangeOf(bounds);
    bool oversized = range.count() > kMaxCellsPerEntry;
    if (e.placed && e.oversized == oversized && (oversized || e.range == range)) return;
    if (e.placed) Remove(id);
    e.placed = true;
    e.oversized = oversized;
    e.range = range;
    if (oversized) oversized_.push_back(id);
    else Link(id, range);
}

void SpatialGrid::Remove(int id) {
    if (static_cast<std::size_t>(id) >= entries_.size()) return;
    Entry& e = entries_[static_cast<std::size_t>(id)];
    if (!e.placed) return;
    e.placed = false;
    if (e.oversized) std::erase(oversized_, id);
    else Unlink(id, e.range);
}

void SpatialGrid::Link(int id, const CellRange& range) {
    for (int x = range.x0; x <= range.x1; ++x)
        for (int z = range.z0; z <= range.z1; ++z) cells_[Key(x, z)].push_back(id);
    if (occupied_.x0 > occupied_.x1) {
        occupied_ = range;
        return;
    }
    occupied_.x0 = std::min(occupied_.x0, range.x0);
    occupied_.z0 = std::min(occupied_.z0, range.z0);
    occupied_.x1 = std::max(occupied_.x1, range.x1);
    occupied_.z1 = std::max(occupied_.z1, range.z1);
}

void SpatialGrid::Unlink(int id, const CellRange& range) {
    for (int x = range.x0; x <= range.x1; ++x)
        for (int z = range.z0; z <= range.z1; ++z) {
            std::vector<int>& cell = cells_[Key(x, z)];
            auto it = std::find(cell.begin(), cell.end(), id);
            if (it == cell.end()) continue;
            *it = cell.back();
            cell.pop_back();
        }
}

std::uint32_t SpatialGrid::NextStamp() {
    if (++stamp_ == 0) {
        // After a wrap an old stamp could read as current: clear them all once.
        for (Entry& e : entries_) e.stamp = 0;
        stamp_ = 1;
    }
    return stamp_;
}

}  // namespace engine

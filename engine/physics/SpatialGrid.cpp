/*
 * Keeps the grid's chains in step as ids are placed, moved and removed. Place turns bounds into a
 * cell range and either links the id into the covered cells or puts it in oversized_; the entry
 * remembers which, and Remove relies on that to undo it. Cover has to succeed before Link runs,
 * since CellAt only indexes cells inside area_.
 */
#include "engine/physics/SpatialGrid.h"

#include <algorithm>

namespace engine {

void SpatialGrid::Place(int id, const Bounds& bounds) {
    if (static_cast<std::size_t>(id) >= entries_.size()) entries_.resize(static_cast<std::size_t>(id) + 1);
    Entry& e = entries_[static_cast<std::size_t>(id)];
    CellRange range = RangeOf(bounds);
    if (e.placed && !e.oversized && e.range == range) return;
    // The count is tested first, so a huge range never makes Cover grow the area.
    bool oversized = range.count() > kMaxCellsPerEntry || !Cover(range);
    if (e.placed && e.oversized && oversized) {
        e.range = range;
        return;
    }
    // Has to run before e.range is overwritten: Remove unlinks the id from the old cells.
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

bool SpatialGrid::Cover(const CellRange& range) {
    bool empty = area_.x0 > area_.x1;
    if (!empty && range.x0 >= area_.x0 && range.x1 <= area_.x1 && range.z0 >= area_.z0 && range.z1 <= area_.z1)
        return true;
    CellRange grown = range;
    if (!empty) {
        // Room to spare on the sides it grows towards, so a walk along the edge does not regrow it
        // every cell.
        grown.x0 = range.x0 < area_.x0 ? range.x0 - kGrowthMargin : area_.x0;
        grown.z0 = range.z0 < area_.z0 ? range.z0 - kGrowthMargin : area_.z0;
        // With the area ending at x1 = 9, a range reaching 12 moves the end to 20; a side the
        // range does not pass stays put.
        grown.x1 = range.x1 > area_.x1 ? range.x1 + kGrowthMargin : area_.x1;
        grown.z1 = range.z1 > area_.z1 ? range.z1 + kGrowthMargin : area_.z1;
        if (grown.count() > kMaxAreaCells) {
            // Without the margin it may still fit.
            grown = {std::min(range.x0, area_.x0), std::min(range.z0, area_.z0), std::max(range.x1, area_.x1),
                     std::max(range.z1, area_.z1)};
        }
    }
    if (grown.count() > kMaxAreaCells) return false;
    // New cells start as empty chains. The old heads are copied while area_ still describes the
    // old layout, because CellAt computes its index from it; the links themselves stay where they
    // are.
    std::vector<int> cells(static_cast<std::size_t>(grown.count()), -1);
    std::size_t depth = static_cast<std::size_t>(grown.z1 - grown.z0 + 1);
    if (!empty)
        for (int x = area_.x0; x <= area_.x1; ++x)
            for (int z = area_.z0; z <= area_.z1; ++z)
                cells[static_cast<std::size_t>(x - grown.x0) * depth + static_cast<std::size_t>(z - grown.z0)] =
                    CellAt(x, z);
    cells_.swap(cells);
    area_ = grown;
    return true;
}

void SpatialGrid::Link(int id, const CellRange& range) {
    for (int x = range.x0; x <= range.x1; ++x)
        for (int z = range.z0; z <= range.z1; ++z) {
            int& head = CellAt(x, z);
            int l = freeLinks_;
            if (l >= 0) {
                freeLinks_ = links_[static_cast<std::size_t>(l)].next;
            } else {
                l = static_cast<int>(links_.size());
                links_.emplace_back();
            }
            // The new link goes to the front of the chain. Growing links_ may move its elements,
            // but head refers into cells_ and stays valid.
            links_[static_cast<std::size_t>(l)] = {id, head};
            head = l;
        }
}

void SpatialGrid::Unlink(int id, const CellRange& range) {
    for (int x = range.x0; x <= range.x1; ++x)
        for (int z = range.z0; z <= range.z1; ++z) {
            // `at` points to whichever int leads to the current link, the cell's head or the
            // previous link's next, so one assignment takes out either.
            for (int* at = &CellAt(x, z); *at >= 0; at = &links_[static_cast<std::size_t>(*at)].next) {
                CellLink& link = links_[static_cast<std::size_t>(*at)];
                if (link.id != id) continue;
                const int freed = *at;
                *at = link.next;
                link.next = freeLinks_;
                freeLinks_ = freed;
                break;
            }
        }
}

// Zero is never handed out, so an entry still holding its initial stamp counts as unvisited.
std::uint32_t SpatialGrid::NextStamp() {
    if (++stamp_ == 0) {
        // After a wrap an old stamp could read as current: clear them all once.
        for (Entry& e : entries_) e.stamp = 0;
        stamp_ = 1;
    }
    return stamp_;
}

}  // namespace engine

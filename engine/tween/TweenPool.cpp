/*
 * Keeps tween records in a growing array and moves their indices between a free list and a retired
 * list. Acquire stamps a record with a fresh generation, Retire clears that stamp so Find no
 * longer matches, and Recycle wipes retired records and frees them. A record's index stays fixed
 * while its generation changes, which is how Find tells a stale id from a live one.
 */
#include "engine/tween/TweenPool.h"

#include <algorithm>

namespace engine {

namespace {
constexpr std::size_t kItemsReserved = 4;
std::uint32_t nextGeneration = 0;

std::uint32_t NewGeneration() {
    // 0 marks a dead record, so a wrapped counter skips from 4294967295 to 1.
    if (++nextGeneration == 0) ++nextGeneration;
    return nextGeneration;
}
}  // namespace

void TweenData::Reset() {
    // Moving the vectors out and back keeps their capacity; assigning a blank record alone would
    // drop it.
    std::vector<SequenceItem> keptItems = std::move(items);
    std::vector<Vector3> keptWaypoints = std::move(value.waypoints);
    TweenPath keptPath = std::move(value.path);
    const std::uint32_t keptIndex = index;
    *this = TweenData{};
    keptItems.clear();
    keptWaypoints.clear();
    items = std::move(keptItems);
    value.waypoints = std::move(keptWaypoints);
    value.path = std::move(keptPath);
    index = keptIndex;
}

TweenPool::TweenPool() : itemsRoom_(kItemsReserved) {}

TweenData& TweenPool::Acquire() {
    if (free_.empty()) Reserve(records_.size() + 1);
    TweenData& record = *records_[free_.back()];
    free_.pop_back();
    record.generation = NewGeneration();
    return record;
}

TweenData* TweenPool::Find(TweenId id) {
    if (id.generation == 0 || id.index >= records_.size()) return nullptr;
    TweenData* record = records_[id.index].get();
    return record->generation == id.generation ? record : nullptr;
}

void TweenPool::Retire(TweenData& record) {
    record.generation = 0;
    retired_.push_back(record.index);
}

void TweenPool::Recycle() {
    // By index: destroying a callback's captures may kill further tweens.
    for (std::size_t i = 0; i < retired_.size(); ++i) {
        records_[retired_[i]]->Reset();
        free_.push_back(retired_[i]);
    }
    retired_.clear();
}

void TweenPool::Reserve(std::size_t count) {
    while (records_.size() < count) {
        auto record = std::make_unique<TweenData>();
        record->items.reserve(itemsRoom_);
        record->index = static_cast<std::uint32_t>(records_.size());
        free_.push_back(record->index);
        records_.push_back(std::move(record));
    }
    retired_.reserve(records_.size());
}

void TweenPool::ReserveItems(std::size_t items) {
    if (items <= itemsRoom_) return;
    // At least doubles, so growing timelines seldom make every record reallocate: with room for 4,
    // asking for 5 gives 8.
    itemsRoom_ = std::max(items, 2 * itemsRoom_);
    for (const auto& record : records_) record->items.reserve(itemsRoom_);
}

}  // namespace engine


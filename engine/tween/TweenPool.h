// Owns every tween record and hands them out again: no allocation once enough records exist.
// Records keep their address for life, and a killed record keeps its callbacks until Recycle, so
// a callback that kills its own tween is not destroyed while it runs. Generations are unique
// across all pools of the process, so a handle from an earlier engine never names a new tween.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/tween/TweenData.h"

namespace engine {

class TweenPool {
public:
    TweenPool();

    TweenData& Acquire();
    TweenData* Find(TweenId id);
    // Dead at once (handles read inactive); reused only after the next Recycle.
    void Retire(TweenData& record);
    void Recycle();
    // Makes sure at least `count` records exist.
    void Reserve(std::size_t count);
    // Room in every record's timeline for `items`: any record may become the next sequence that
    // long, so once the longest timeline has been built, building another allocates nothing.
    void ReserveItems(std::size_t items);

private:
    std::size_t itemsRoom_;
    std::vector<std::unique_ptr<TweenData>> records_;
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> retired_;
};

}  // namespace engine

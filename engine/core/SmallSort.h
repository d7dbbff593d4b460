// A stable sort for the few items a frame sorts (events of a frame, canvas layers, dirty layout
// roots): an insertion sort, which takes no buffer where std::stable_sort would allocate one.
// Quadratic, so keep it to short lists that are mostly in order already.
#pragma once

#include <iterator>
#include <utility>

namespace engine {

template <class It, class Less>
void SmallStableSort(It first, It last, Less less) {
    if (first == last) return;
    for (It i = std::next(first); i != last; ++i)
        for (It j = i; j != first && less(*j, *std::prev(j)); --j) std::iter_swap(j, std::prev(j));
}

}  // namespace engine

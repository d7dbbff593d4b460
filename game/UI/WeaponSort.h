// The four orders of the weapon tab's grid. Owned cards always come before uncollected ones;
// within a group each order has its own first key, then quality high to low, then id.
#pragma once

#include <string_view>

struct WeaponCardKey {
    int stage = 0;  // CardWeapon's: 0 owned, -1 uncollected
    int cfgId = 0;
    int quality = 0;
    int level = 0;  // owned cards only
    int tag = 0;
    int element = 0;
};

namespace WeaponSort {

inline constexpr int kOrders = 4;

// True when `a` goes before `b` in order `sortType` (0 rarity, 1 level, 2 tag, 3 element).
bool Less(int sortType, const WeaponCardKey& a, const WeaponCardKey& b);
// The translation term the sort button shows for the order.
std::string_view Term(int sortType);

}  // namespace WeaponSort

#include "UI/WeaponSort.h"

#include <array>

namespace {

constexpr int kByLevel = 1, kByTag = 2, kByElement = 3;

// Negative, zero or positive as `a` goes first, ties or goes second on the order's own key.
int FirstKey(int sortType, const WeaponCardKey& a, const WeaponCardKey& b) {
    switch (sortType) {
    // Levels only rank two owned cards.
    case kByLevel: return a.stage == 0 && b.stage == 0 ? b.level - a.level : 0;
    case kByTag: return a.tag - b.tag;
    case kByElement: return a.element - b.element;
    default: return 0;
    }
}

}  // namespace

namespace WeaponSort {

bool Less(int sortType, const WeaponCardKey& a, const WeaponCardKey& b) {
    if (a.stage != b.stage) return a.stage > b.stage;
    if (const int key = FirstKey(sortType, a, b); key != 0) return key < 0;
    if (a.quality != b.quality) return a.quality > b.quality;
    return a.cfgId < b.cfgId;
}

std::string_view Term(int sortType) {
    static constexpr std::array<std::string_view, kOrders> terms{"SortByRarity", "SortByLevel", "SortByType",
                                                                 "SortByElement"};
    return terms[static_cast<std::size_t>(sortType >= 0 && sortType < kOrders ? sortType : 0)];
}

}  // namespace WeaponSort

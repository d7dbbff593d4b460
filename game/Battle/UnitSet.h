// The arena's set of live units of one kind. Kept in the order units joined, because searches
// and bonuses walk it and their results depend on that order; a unit is in it at most once.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

template <class T>
class UnitSet {
public:
    static constexpr std::size_t kCapacity = 64;

    UnitSet() { units_.reserve(kCapacity); }

    void Add(T* unit) {
        if (unit && !Contains(unit)) units_.push_back(unit);
    }
    void Remove(T* unit) {
        auto at = std::find(units_.begin(), units_.end(), unit);
        if (at != units_.end()) units_.erase(at);
    }
    bool Contains(const T* unit) const { return std::find(units_.begin(), units_.end(), unit) != units_.end(); }
    void Clear() { units_.clear(); }
    std::size_t size() const { return units_.size(); }
    bool empty() const { return units_.empty(); }
    auto begin() const { return units_.begin(); }
    auto end() const { return units_.end(); }

private:
    std::vector<T*> units_;
};

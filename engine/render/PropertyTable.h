// PropertyTable<T>: a small ordered map from property name to value for the handful of named
// values a material or a post-processing override carries. Linear search over few entries beats
// hashing here and looks names up by string_view without allocating.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

template <class T>
class PropertyTable {
public:
    void Set(std::string_view name, const T& value) {
        if (T* existing = Find(name)) *existing = value;
        else entries_.emplace_back(std::string(name), value);
    }
    T* Find(std::string_view name) {
        for (auto& [key, value] : entries_)
            if (key == name) return &value;
        return nullptr;
    }
    const T* Find(std::string_view name) const { return const_cast<PropertyTable*>(this)->Find(name); }
    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    // In the order the names were first set.
    const std::vector<std::pair<std::string, T>>& entries() const { return entries_; }

private:
    std::vector<std::pair<std::string, T>> entries_;
};

}  // namespace engine

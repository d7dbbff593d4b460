// A running hash of layout inputs, for telling whether a watched layout's settings or children
// changed since the last frame. Not for anything that needs collision resistance.
#pragma once

#include <bit>
#include <cstdint>

namespace engine {

class LayoutHash {
public:
    LayoutHash& Add(std::uint64_t value) {
        hash_ ^= value + 0x9e3779b97f4a7c15ull + (hash_ << 6) + (hash_ >> 2);
        return *this;
    }
    LayoutHash& Add(float value) { return Add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(value))); }
    LayoutHash& Add(int value) { return Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(value))); }
    LayoutHash& Add(bool value) { return Add(static_cast<std::uint64_t>(value ? 1 : 2)); }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

}  // namespace engine

// ColorLut: a colour transform sampled on a 33 x 33 x 33 lattice, so a frame pays a few table
// reads a pixel instead of the transform itself. Pixels are 0xAARRGGBB; between lattice points
// the table is interpolated over a tetrahedron (exact for linear transforms, to within a level).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/math/Math.h"

namespace engine {

class ColorLut {
public:
    static constexpr int kSize = 33;

    ColorLut();
    void Build(const std::function<Color(Color)>& transform);
    // Alpha passes through.
    std::uint32_t Apply(std::uint32_t argb) const {
        const Step r = steps_[(argb >> 16) & 0xFF], g = steps_[(argb >> 8) & 0xFF], b = steps_[argb & 0xFF];
        const std::uint64_t* base = &lattice_[static_cast<std::size_t>(r.index * kRed + g.index * kGreen + b.index)];
        // The tetrahedron holding the point: walk from the base corner along the axes in order of
        // their fractions, largest first.
        int first, second, f1, f2, f3;
        if (r.fraction >= g.fraction) {
            if (g.fraction >= b.fraction) first = kRed, second = kRed + kGreen, f1 = r.fraction, f2 = g.fraction, f3 = b.fraction;
            else if (r.fraction >= b.fraction) first = kRed, second = kRed + 1, f1 = r.fraction, f2 = b.fraction, f3 = g.fraction;
            else first = 1, second = kRed + 1, f1 = b.fraction, f2 = r.fraction, f3 = g.fraction;
        } else {
            if (r.fraction >= b.fraction) first = kGreen, second = kGreen + kRed, f1 = g.fraction, f2 = r.fraction, f3 = b.fraction;
            else if (g.fraction >= b.fraction) first = kGreen, second = kGreen + 1, f1 = g.fraction, f2 = b.fraction, f3 = r.fraction;
            else first = 1, second = kGreen + 1, f1 = b.fraction, f2 = g.fraction, f3 = r.fraction;
        }
        // Three 16-bit lanes: weights sum to 256, so no lane overflows.
        const std::uint64_t sum = base[0] * static_cast<std::uint64_t>(256 - f1) +
                                  base[first] * static_cast<std::uint64_t>(f1 - f2) +
                                  base[second] * static_cast<std::uint64_t>(f2 - f3) +
                                  base[kRed + kGreen + 1] * static_cast<std::uint64_t>(f3) + kRounding;
        return (argb & 0xFF000000u) | static_cast<std::uint32_t>(((sum >> 40) & 0xFF) << 16) |
               static_cast<std::uint32_t>(((sum >> 24) & 0xFF) << 8) | static_cast<std::uint32_t>((sum >> 8) & 0xFF);
    }

private:
    static constexpr int kGreen = kSize;
    static constexpr int kRed = kSize * kSize;
    static constexpr std::uint64_t kRounding = (128ull << 32) | (128ull << 16) | 128ull;

    // Where a channel value falls between two lattice points: fraction in 256ths.
    struct Step {
        int index;
        int fraction;
    };
    std::vector<Step> steps_;
    std::vector<std::uint64_t> lattice_;  // red, green and blue in lanes 2, 1 and 0
};

}  // namespace engine

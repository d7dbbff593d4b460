#include "engine/render/ColorLut.h"

#include <algorithm>
#include <cmath>

namespace engine {

ColorLut::ColorLut() : steps_(256), lattice_(static_cast<std::size_t>(kSize) * kSize * kSize) {
    for (int v = 0; v < 256; ++v) {
        const int position = (v * (kSize - 1) * 256 + 127) / 255;
        // The top value sits at the far end of the last cell, so the cell above is never read.
        const int index = std::min(position / 256, kSize - 2);
        steps_[static_cast<std::size_t>(v)] = Step{index, position - index * 256};
    }
    Build([](Color c) { return c; });
}

void ColorLut::Build(const std::function<Color(Color)>& transform) {
    auto level = [](float v) { return static_cast<std::uint64_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
    constexpr float step = 1.f / (kSize - 1);
    std::uint64_t* out = lattice_.data();
    for (int r = 0; r < kSize; ++r)
        for (int g = 0; g < kSize; ++g)
            for (int b = 0; b < kSize; ++b) {
                const Color c = transform(Color(r * step, g * step, b * step, 1));
                *out++ = (level(c.r) << 32) | (level(c.g) << 16) | level(c.b);
            }
}

}  // namespace engine

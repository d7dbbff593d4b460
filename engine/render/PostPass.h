// PostPass: draws a colour grade (ColorGrade.h) over a finished frame on the CPU: bloom (the
// bright parts glow, worked out at a quarter of the size), then the colour transform through a
// lookup table rebuilt only when its values change, then the vignette from a mask kept while
// its values and the frame size stay. Steps whose values are neutral cost nothing. Keep one pass
// per window: its tables are kept between frames.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/ColorGrade.h"
#include "engine/render/ColorLut.h"

namespace engine {

class PostPass {
public:
    // Pixels are 0xAARRGGBB, rows top to bottom, `width` a row.
    void Apply(const ColorGrade& grade, std::span<std::uint32_t> pixels, int width, int height);

private:
    // The glow of the frame's bright parts at a quarter of its size, scaled by the intensity;
    // false when nothing is bright enough.
    bool MakeGlow(const BloomSettings& bloom, std::span<const std::uint32_t> pixels, int width, int height);
    void UseTone(const ToneSettings& tone);
    void UseVignette(const VignetteSettings& vignette, int width, int height);

    ColorLut lut_;
    std::optional<ToneSettings> lutTone_;

    std::vector<std::uint16_t> vignette_;  // factor in 256ths a pixel
    std::optional<VignetteSettings> vignetteSettings_;
    int vignetteWidth_ = 0, vignetteHeight_ = 0;

    int glowWidth_ = 0, glowHeight_ = 0;
    std::vector<float> bright_, scratch_;   // three channels a glow pixel
    std::vector<std::uint64_t> glow_;       // levels in three 16-bit lanes, as the table keeps them
    std::vector<std::uint8_t> glowRowLit_;  // rows with any glow
    struct Tap {
        int low, high, weight;  // weight of `high` in 16ths
    };
    std::vector<Tap> columns_, rows_;
    static void MakeTaps(std::vector<Tap>& taps, int size, int glowSize);
};

}  // namespace engine

/*
 * Apply reads the whole frame to build the glow before it rewrites a single pixel, then makes one
 * in-place sweep that adds glow, grades the sum and darkens it, in that order. MakeGlow shrinks
 * and blurs the bright parts and packs them into 64-bit words; MakeTaps precomputes how the sweep
 * enlarges them again. The tone table, vignette mask and glow buffers persist between calls, so
 * the Use methods and MakeGlow compare settings or sizes first and must run before the sweep reads
 * their results.
 */
#include "engine/render/PostPass.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// MakeGlow's sample offsets 1 and 2 are the middle of a block this wide, so they have to change
// with it.
constexpr int kGlowScale = 4;
// Three 16-bit lanes of levels: a half for rounding in each, and the level bits of each.
constexpr std::uint64_t kLaneHalves = (128ull << 32) | (128ull << 16) | 128ull;
constexpr std::uint64_t kLaneLevels = (255ull << 32) | (255ull << 16) | 255ull;

// One box blur along a line of `count` three-channel samples `stride` floats apart, edges held.
void BlurLine(const float* in, float* out, int count, int stride, int radius) {
    // A running sum makes the cost independent of the radius: each step adds the sample entering
    // the window and drops the one leaving it. `in` and `out` must be separate buffers, since
    // samples already passed are read again as they leave.
    const float norm = 1.f / static_cast<float>(2 * radius + 1);
    auto at = [&](int i) { return in + std::clamp(i, 0, count - 1) * stride; };
    float r = 0, g = 0, b = 0;
    for (int k = -radius; k <= radius; ++k) {
        const float* p = at(k);
        r += p[0], g += p[1], b += p[2];
    }
    for (int i = 0; i < count; ++i) {
        float* o = out + i * stride;
        o[0] = r * norm, o[1] = g * norm, o[2] = b * norm;
        const float* enter = at(i + radius + 1);
        const float* leave = at(i - radius);
        r += enter[0] - leave[0], g += enter[1] - leave[1], b += enter[2] - leave[2];
    }
}

// A box blur across then down, twice: close to a Gaussian of the same reach.
void Blur(std::vector<float>& data, std::vector<float>& scratch, int width, int height, int radius) {
    // Across writes to scratch and down writes back, so each pass ends with its result in `data`.
    for (int pass = 0; pass < 2; ++pass) {
        for (int y = 0; y < height; ++y)
            BlurLine(&data[static_cast<std::size_t>(y) * width * 3], &scratch[static_cast<std::size_t>(y) * width * 3],
                     width, 3, radius);
        for (int x = 0; x < width; ++x) BlurLine(&scratch[x * 3], &data[x * 3], height, width * 3, radius);
    }
}

}  // namespace

// For each full-size pixel, the two glow pixels it lies between.
void PostPass::MakeTaps(std::vector<Tap>& taps, int size, int glowSize) {
    taps.resize(static_cast<std::size_t>(size));
    for (int i = 0; i < size; ++i) {
        // Pixel centres are mapped into glow space. Pixel 2 lands at 2.5 / 4 - 0.5 = 0.125, giving
        // low 0, high 1 and weight 2. Pixel 0 lands at -0.375, so low is -1 before clamping; both
        // taps then become 0 and the weight no longer matters.
        const float at = (static_cast<float>(i) + 0.5f) / kGlowScale - 0.5f;
        const int low = static_cast<int>(std::floor(at));
        const int weight = static_cast<int>(std::lround((at - static_cast<float>(low)) * 16));
        taps[static_cast<std::size_t>(i)] = {std::clamp(low, 0, glowSize - 1), std::clamp(low + 1, 0, glowSize - 1), weight};
    }
}

namespace {

// Lane 2 is red, lane 1 green and lane 0 blue, matching how MakeGlow packs them. Capping each sum
// at 255 keeps a bright channel from carrying into its neighbour; alpha passes through.
std::uint32_t AddSaturated(std::uint32_t argb, std::uint64_t glow) {
    auto channel = [&](int shift, int lane) {
        const std::uint32_t sum = ((argb >> shift) & 0xFF) + static_cast<std::uint32_t>((glow >> (lane * 16)) & 0xFFFF);
        return std::min<std::uint32_t>(sum, 255) << shift;
    };
    return (argb & 0xFF000000u) | channel(16, 2) | channel(8, 1) | channel(0, 0);
}

// Each channel times factor/256.
std::uint32_t Scale(std::uint32_t argb, std::uint32_t factor) {
    // Red and blue share one multiply because the empty byte above each has room for the product.
    // That holds for factors up to 256, which returns the colour unchanged; a larger one could
    // spill into the next channel. With factor 128, a level of 200 gives (25600 + 128) >> 8 = 100.
    const std::uint32_t redBlue = (((argb & 0x00FF00FFu) * factor + 0x00800080u) >> 8) & 0x00FF00FFu;
    const std::uint32_t green = (((argb & 0x0000FF00u) * factor + 0x00008000u) >> 8) & 0x0000FF00u;
    return (argb & 0xFF000000u) | redBlue | green;
}

}  // namespace

void PostPass::Apply(const ColorGrade& grade, std::span<std::uint32_t> pixels, int width, int height) {
    // An empty size or a span too short for it leaves the pixels untouched.
    if (width <= 0 || height <= 0 || pixels.size() < static_cast<std::size_t>(width) * height) return;
    const bool glow = grade.bloom.intensity > 0 && MakeGlow(grade.bloom, pixels, width, height);
    const bool tone = !(grade.tone == ToneSettings{});
    const bool vignette = grade.vignette.intensity > 0;
    if (!glow && !tone && !vignette) return;
    if (tone) UseTone(grade.tone);
    if (vignette) UseVignette(grade.vignette, width, height);

    for (int y = 0; y < height; ++y) {
        std::uint32_t* row = &pixels[static_cast<std::size_t>(y) * width];
        const Tap vertical = glow ? rows_[static_cast<std::size_t>(y)] : Tap{};
        // When both glow rows this line blends are dark, the blend is skipped for the whole row.
        const bool rowGlows = glow && (glowRowLit_[static_cast<std::size_t>(vertical.low)] ||
                                       glowRowLit_[static_cast<std::size_t>(vertical.high)]);
        const std::uint64_t* above = rowGlows ? &glow_[static_cast<std::size_t>(vertical.low) * glowWidth_] : nullptr;
        const std::uint64_t* below = rowGlows ? &glow_[static_cast<std::size_t>(vertical.high) * glowWidth_] : nullptr;
        const std::uint16_t* mask = vignette ? &vignette_[static_cast<std::size_t>(y) * width] : nullptr;
        // A painted frame is mostly runs of one colour: the last colour graded is kept.
        std::uint32_t lastIn = 0, lastOut = lut_.Apply(0);
        for (int x = 0; x < width; ++x) {
            std::uint32_t p = row[x];
            if (rowGlows) {
                // Weights in 256ths over four 16-bit lanes' worth of levels: no lane overflows.
                const Tap& h = columns_[static_cast<std::size_t>(x)];
                // One multiply weights all three lanes. The weights total 16 across and 16 down,
                // so a lane peaks at 255 * 256 = 65280, and the rounding half still fits in 16
                // bits.
                const std::uint64_t top = above[h.low] * static_cast<std::uint64_t>(16 - h.weight) +
                                          above[h.high] * static_cast<std::uint64_t>(h.weight);
                const std::uint64_t bottom = below[h.low] * static_cast<std::uint64_t>(16 - h.weight) +
                                             below[h.high] * static_cast<std::uint64_t>(h.weight);
                const std::uint64_t sum = top * static_cast<std::uint64_t>(16 - vertical.weight) +
                                          bottom * static_cast<std::uint64_t>(vertical.weight);
                // The shift drops the low bits of each lane into the top of the one below; the
                // mask removes them.
                p = AddSaturated(p, ((sum + kLaneHalves) >> 8) & kLaneLevels);
            }
            if (tone) {
                if (p != lastIn) {
                    lastIn = p;
                    lastOut = lut_.Apply(p);
                }
                p = lastOut;
            }
            if (mask) p = Scale(p, mask[x]);
            row[x] = p;
        }
    }
}

bool PostPass::MakeGlow(const BloomSettings& bloom, std::span<const std::uint32_t> pixels, int width, int height) {
    const int gw = std::max(1, width / kGlowScale), gh = std::max(1, height / kGlowScale);
    // The tap counts are checked too, because widths 8 to 11 all give a glow width of 2 yet need a
    // different number of column taps.
    if (gw != glowWidth_ || gh != glowHeight_ || static_cast<int>(columns_.size()) != width ||
        static_cast<int>(rows_.size()) != height) {
        glowWidth_ = gw;
        glowHeight_ = gh;
        const std::size_t count = static_cast<std::size_t>(gw) * gh;
        bright_.assign(count * 3, 0);
        scratch_.assign(count * 3, 0);
        glow_.assign(count, 0);
        glowRowLit_.assign(static_cast<std::size_t>(gh), 0);
        MakeTaps(columns_, width, gw);
        MakeTaps(rows_, height, gh);
    }

    // The bright pass: what a block's middle shows above the threshold, its hue kept.
    bool any = false;
    for (int gy = 0; gy < gh; ++gy)
        for (int gx = 0; gx < gw; ++gx) {
            float rgb[3] = {0, 0, 0};
            for (int sy = 1; sy <= 2; ++sy)
                for (int sx = 1; sx <= 2; ++sx) {
                    // The clamp matters only for frames under 4 pixels wide or high, where the
                    // single block reaches past the edge.
                    const int x = std::min(gx * kGlowScale + sx, width - 1), y = std::min(gy * kGlowScale + sy, height - 1);
                    const std::uint32_t p = pixels[static_cast<std::size_t>(y) * width + x];
                    rgb[0] += static_cast<float>((p >> 16) & 0xFF);
                    rgb[1] += static_cast<float>((p >> 8) & 0xFF);
                    rgb[2] += static_cast<float>(p & 0xFF);
                }
            for (float& c : rgb) c /= 4 * 255.f;
            const float luma = 0.2126f * rgb[0] + 0.7152f * rgb[1] + 0.0722f * rgb[2];
            // With luma 0.8 and threshold 0.6 the share is 0.25, and scaling the channels alike
            // leaves luma 0.2.
            const float share = luma > bloom.threshold ? (luma - bloom.threshold) / luma : 0;
            any = any || share > 0;
            float* out = &bright_[(static_cast<std::size_t>(gy) * gw + gx) * 3];
            for (int c = 0; c < 3; ++c) out[c] = rgb[c] * share;
        }
    if (!any) return false;

    // Scatter 0 gives radius 1, 0.5 gives 4 and 1 gives 6, in glow pixels.
    const int radius = 1 + static_cast<int>(std::lround(std::clamp(bloom.scatter, 0.f, 1.f) * 5));
    Blur(bright_, scratch_, gw, gh, radius);
    // Levels the blur spread thin still glow a little: the intensity scales the sum, not a cap.
    const float scale = bloom.intensity * 255;
    // Flags survive from the previous frame, and the loop below only sets them.
    std::fill(glowRowLit_.begin(), glowRowLit_.end(), 0);
    for (int gy = 0; gy < gh; ++gy)
        for (int gx = 0; gx < gw; ++gx) {
            const std::size_t i = static_cast<std::size_t>(gy) * gw + gx;
            // Adding 0.5 before truncation rounds, and the cap of 255 is what Apply's lane
            // arithmetic relies on.
            auto level = [&](int c) {
                return static_cast<std::uint64_t>(std::clamp(bright_[i * 3 + c] * scale + 0.5f, 0.f, 255.f));
            };
            glow_[i] = (level(0) << 32) | (level(1) << 16) | level(2);
            if (glow_[i]) glowRowLit_[static_cast<std::size_t>(gy)] = 1;
        }
    return true;
}

void PostPass::UseTone(const ToneSettings& tone) {
    // The optional starts empty and so equals no settings, which forces the first build.
    if (lutTone_ == tone) return;
    lut_.Build([&tone](Color c) { return GradeColor(tone, c); });
    lutTone_ = tone;
}

void PostPass::UseVignette(const VignetteSettings& vignette, int width, int height) {
    if (vignetteSettings_ == vignette && vignetteWidth_ == width && vignetteHeight_ == height) return;
    vignette_.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Vector2 uv((static_cast<float>(x) + 0.5f) / static_cast<float>(width),
                             (static_cast<float>(y) + 0.5f) / static_cast<float>(height));
            // A factor of 1 is stored as 256, which Scale treats as no change, and 0.5 as 128.
            vignette_[static_cast<std::size_t>(y) * width + x] =
                static_cast<std::uint16_t>(std::lround(VignetteFactor(vignette, uv) * 256));
        }
    vignetteSettings_ = vignette;
    vignetteWidth_ = width;
    vignetteHeight_ = height;
}

}  // namespace engine

// ColorGrade: the post-processing values a frame is drawn with, read from the live volumes'
// overrides, and the colour transform they make. The overrides and parameters read are
// "Bloom" (threshold, intensity, scatter), "ChannelMixer" (redOutRedIn ... blueOutBlueIn, in
// percent), "SplitToning" (shadows, highlights), "ShadowsMidtonesHighlights" (shadows, midtones,
// highlights), "LiftGammaGain" (lift, gamma, gain) and "Vignette" (intensity, smoothness); a
// four-component setting is a colour whose alpha is an offset added to each channel. Only global
// volumes count (local ones would need the camera inside them); each moves the values from
// neutral toward its own by its weight, in rising priority. Colours are the frame's 0..1 values.
#pragma once

#include <array>
#include <optional>

#include "engine/core/math/Math.h"

namespace engine {

class VolumeProfile;

struct BloomSettings {
    float threshold = 0.9f;
    float intensity = 0;
    float scatter = 0.7f;  // 0..1: how far the glow spreads
    bool operator==(const BloomSettings&) const = default;
};

// The per-colour part, built into a lookup table by the pass.
struct ToneSettings {
    // Rows are outputs, columns inputs (red, green, blue), in percent.
    std::array<float, 9> mixer{100, 0, 0, 0, 100, 0, 0, 0, 100};
    Color splitShadows = Color::grey();
    Color splitHighlights = Color::grey();
    Color shadows = kNeutral, midtones = kNeutral, highlights = kNeutral;
    Color lift = kNeutral, gamma = kNeutral, gain = kNeutral;
    bool operator==(const ToneSettings&) const = default;

    static constexpr Color kNeutral{1, 1, 1, 0};
};

struct VignetteSettings {
    float intensity = 0;      // 0..1: how dark the corners get
    float smoothness = 0.2f;  // 0..1: how far toward the centre the darkening reaches
    bool operator==(const VignetteSettings&) const = default;
};

struct ColorGrade {
    BloomSettings bloom;
    ToneSettings tone;
    VignetteSettings vignette;
    bool operator==(const ColorGrade&) const = default;

    bool IsNeutral() const { return *this == ColorGrade{}; }
    // Moves every value the profile's active overrides hold toward it by t (0..1).
    void BlendToward(const VolumeProfile& profile, float t);
    // What the live global volumes with a weight above 0 make; none when there are none, so a
    // frame without volumes skips the pass.
    static std::optional<ColorGrade> FromVolumes();
};

// One colour through the channel mixer, split toning, shadows/midtones/highlights and
// lift/gamma/gain, in that order; the result is clamped to 0..1 (alpha passes through).
Color GradeColor(const ToneSettings& tone, Color color);
// What the vignette multiplies a pixel by at uv (0..1 across the frame): 1 in the centre, down
// to 1 - intensity in the corners.
float VignetteFactor(const VignetteSettings& vignette, Vector2 uv);

}  // namespace engine

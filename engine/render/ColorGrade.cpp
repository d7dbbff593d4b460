/*
 * Blends the settings of the enabled volumes into one grade and applies its tone part to a colour.
 * FromVolumes walks the volumes by rising priority and lets each pull the grade towards its
 * profile, so later ones work on what earlier ones left. GradeColor then runs the mixer, split
 * toning, the three tonal ranges and lift, gamma and gain in that order, each step on the result
 * of the last. VignetteFactor gives a separate brightness factor by position, and bloom is only
 * blended here.
 */
#include "engine/render/ColorGrade.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/EnabledSet.h"
#include "engine/render/Volume.h"

namespace engine {

namespace {

// Grouped by output channel: the position here is the index into tone.mixer, which GradeColor
// reads in rows of three, so the order must not change.
constexpr std::array<const char*, 9> kMixerParameters{
    "redOutRedIn",   "redOutGreenIn",   "redOutBlueIn",   "greenOutRedIn", "greenOutGreenIn",
    "greenOutBlueIn", "blueOutRedIn", "blueOutGreenIn", "blueOutBlueIn"};

// A parameter the override lacks leaves the value alone. From 1 towards 3 with t = 0.5 gives 2.
void Toward(const VolumeOverride& from, const char* parameter, float t, float& value) {
    if (from.Has(parameter)) value += t * (from.GetFloat(parameter, value) - value);
}

void Toward(const VolumeOverride& from, const char* parameter, float t, Color& value) {
    if (from.Has(parameter)) value = Color::LerpUnclamped(value, from.GetColor(parameter, value), t);
}

float Luminance(Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

float SmoothStep(float edge0, float edge1, float x) {
    // The edges must differ, or this divides by zero.
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.f, 1.f);
    return t * t * (3 - 2 * t);
}

// Soft light of a base by a blend colour; a blend of 0.5 leaves the base as it is.
float SoftLight(float base, float blend) { return (1 - 2 * blend) * base * base + 2 * blend * base; }

// A four-component setting's share of one channel: its colour plus its offset (1 when neutral).
float Channel(const Color& setting, int channel) {
    // A setting of (1, 0.9, 0.8) with offset 0.1 gives green 0.9 + 0.1 = 1, no change.
    const float c = channel == 0 ? setting.r : channel == 1 ? setting.g : setting.b;
    return c + setting.a;
}

}  // namespace

void ColorGrade::BlendToward(const VolumeProfile& profile, float t) {
    // An override that is switched off counts as absent.
    auto active = [&profile](const char* name) {
        const VolumeOverride* o = profile.TryGet(name);
        return o && o->active ? o : nullptr;
    };
    if (const VolumeOverride* o = active("Bloom")) {
        Toward(*o, "threshold", t, bloom.threshold);
        Toward(*o, "intensity", t, bloom.intensity);
        Toward(*o, "scatter", t, bloom.scatter);
    }
    if (const VolumeOverride* o = active("ChannelMixer"))
        for (std::size_t i = 0; i < kMixerParameters.size(); ++i) Toward(*o, kMixerParameters[i], t, tone.mixer[i]);
    if (const VolumeOverride* o = active("SplitToning")) {
        Toward(*o, "shadows", t, tone.splitShadows);
        Toward(*o, "highlights", t, tone.splitHighlights);
    }
    if (const VolumeOverride* o = active("ShadowsMidtonesHighlights")) {
        Toward(*o, "shadows", t, tone.shadows);
        Toward(*o, "midtones", t, tone.midtones);
        Toward(*o, "highlights", t, tone.highlights);
    }
    if (const VolumeOverride* o = active("LiftGammaGain")) {
        Toward(*o, "lift", t, tone.lift);
        Toward(*o, "gamma", t, tone.gamma);
        Toward(*o, "gain", t, tone.gain);
    }
    if (const VolumeOverride* o = active("Vignette")) {
        Toward(*o, "intensity", t, vignette.intensity);
        Toward(*o, "smoothness", t, vignette.smoothness);
    }
}

// Empty when no volume applies, which callers can tell from a grade with neutral settings.
std::optional<ColorGrade> ColorGrade::FromVolumes() {
    const std::vector<Volume*>& volumes = EnabledSet<Volume>::Current();
    std::optional<ColorGrade> grade;
    // In rising priority, equal priorities in the order they were enabled; few volumes live at
    // once, so picking the next each round beats keeping a sorted copy.
    float lastPriority = -std::numeric_limits<float>::infinity();
    std::size_t lastIndex = 0;
    // Lets the first round take any volume, even one at index 0 whose priority is minus infinity.
    bool first = true;
    for (;;) {
        std::size_t next = volumes.size();
        for (std::size_t i = 0; i < volumes.size(); ++i) {
            const Volume& v = *volumes[i];
            const bool after = first || v.priority > lastPriority || (v.priority == lastPriority && i > lastIndex);
            // On equal priorities the earlier index stays chosen. Priorities 1, 0, 1 are visited
            // as index 1, then 0, then 2.
            if (!after || (next < volumes.size() && v.priority >= volumes[next]->priority)) continue;
            next = i;
        }
        if (next == volumes.size()) break;
        const Volume& volume = *volumes[next];
        first = false;
        lastPriority = volume.priority;
        lastIndex = next;
        // Skipped only after its priority and index were noted above; otherwise the next round
        // would pick the same volume again and never end.
        if (!volume.isGlobal || !volume.sharedProfile() || volume.weight <= 0) continue;
        if (!grade) grade.emplace();
        // Toward does not clamp, so a weight above 1 would overshoot the profile's values.
        grade->BlendToward(*volume.sharedProfile(), std::min(volume.weight, 1.f));
    }
    return grade;
}

Color GradeColor(const ToneSettings& tone, Color color) {
    const float in[3] = {color.r, color.g, color.b};
    float c[3];
    for (int out = 0; out < 3; ++out) {
        const float* row = &tone.mixer[static_cast<std::size_t>(out) * 3];
        // Mixer values are percentages: a row of 50, 50, 0 on red 0.8 and green 0.4 gives 0.6.
        // Negative entries can pull the sum below zero, hence the floor.
        c[out] = std::max(0.f, (row[0] * in[0] + row[1] * in[1] + row[2] * in[2]) / 100.f);
    }

    // Split toning: shadows tinted by the shadow colour, highlights by the highlight colour.
    const float splitLuma = std::clamp(Luminance(Color(c[0], c[1], c[2])), 0.f, 1.f);
    const float split[2][3] = {{tone.splitShadows.r, tone.splitShadows.g, tone.splitShadows.b},
                               {tone.splitHighlights.r, tone.splitHighlights.g, tone.splitHighlights.b}};
    for (int i = 0; i < 3; ++i) {
        // The tint fades towards the neutral 0.5 as the colour gets brighter: a shadow channel of
        // 0.7 at luminance 0.25 gives 0.5 + 0.2 * 0.75 = 0.65.
        const float shadow = 0.5f + (split[0][i] - 0.5f) * (1 - splitLuma);
        const float highlight = 0.5f + (split[1][i] - 0.5f) * splitLuma;
        c[i] = SoftLight(SoftLight(std::clamp(c[i], 0.f, 1.f), shadow), highlight);
    }

    const float luma = Luminance(Color(c[0], c[1], c[2]));
    const float shadowShare = 1 - SmoothStep(0, 0.3f, luma);
    const float highlightShare = SmoothStep(0.55f, 1, luma);
    // Shadows end at 0.3 and highlights begin at 0.55, so the two never overlap and this share
    // stays within 0 to 1. At luminance 0.15 shadows and midtones get half each.
    const float midShare = 1 - shadowShare - highlightShare;
    for (int i = 0; i < 3; ++i)
        c[i] *= shadowShare * Channel(tone.shadows, i) + midShare * Channel(tone.midtones, i) +
                highlightShare * Channel(tone.highlights, i);

    for (int i = 0; i < 3; ++i) {
        const float lift = Channel(tone.lift, i) - 1;
        const float gain = Channel(tone.gain, i);
        // The floor keeps 1 / gamma finite and positive.
        const float gamma = std::max(0.01f, Channel(tone.gamma, i));
        // Lift acts fully on black and not at all on white: with gain 1 and lift 0.1, 0 becomes
        // 0.1 and 1 stays 1. A negative base would make pow return NaN, so it is cut at zero
        // first.
        const float v = std::max(0.f, c[i] * gain + lift * (1 - c[i]));
        c[i] = std::clamp(std::pow(v, 1 / gamma), 0.f, 1.f);
    }
    return Color(c[0], c[1], c[2], color.a);
}

float VignetteFactor(const VignetteSettings& vignette, Vector2 uv) {
    if (vignette.intensity <= 0) return 1;
    // 0 in the centre, 1 in the corners.
    const float dx = 2 * uv.x - 1, dy = 2 * uv.y - 1;
    const float r = std::sqrt((dx * dx + dy * dy) / 2);
    // A smoothness of 0.2 starts the darkening at 0.6 of the way to the corner; from 0.5 up it
    // starts in the centre.
    const float inner = std::max(0.f, 1 - 2 * std::clamp(vignette.smoothness, 0.f, 1.f));
    // With smoothness 0 both edges would be 1 and SmoothStep would divide by zero, so a hard step
    // is used.
    const float edge = inner >= 1 ? (r >= 1 ? 1.f : 0.f) : SmoothStep(inner, 1, r);
    // An intensity of 0.4 leaves the corners at 0.6 of their brightness.
    return 1 - std::min(vignette.intensity, 1.f) * edge;
}

}  // namespace engine

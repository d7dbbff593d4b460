/*
 * Converts colours between float RGB, HSV, 8-bit channels and hex text. RGBToHSV picks the largest
 * channel and leaves the arithmetic to HsvFromDominant; HSVToRGB goes back by cutting the hue
 * circle into six sectors. ParseHtmlString reads bytes through HexByte and scales them to floats
 * with FromRGBA32.
 */
#include "engine/core/math/Color.h"

#include <cmath>
#include <optional>

namespace engine {
namespace {

// One channel: clamped, scaled and rounded half to even. NaN reads as 0.
std::uint8_t ToByte(float channel) {
    float scaled = Mathf::Round(Mathf::Clamp01(channel) * 255.0f);
    // NaN fails this comparison, so it never reaches the integer cast, where it would be undefined
    // behaviour.
    return scaled >= 0.0f ? static_cast<std::uint8_t>(scaled) : 0;
}

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// Reads two characters unchecked, so the caller must pass at least that many.
std::optional<std::uint8_t> HexByte(std::string_view twoDigits) {
    auto high = HexDigit(twoDigits[0]);
    auto low = HexDigit(twoDigits[1]);
    if (!high || !low) return std::nullopt;
    return static_cast<std::uint8_t>(*high * 16 + *low);
}

// The hue of a colour whose largest channel is dominant; offset places it in the hue circle.
void HsvFromDominant(float offset, float dominant, float one, float two, float& h, float& s, float& v) {
    v = dominant;
    if (v == 0.0f) {
        s = 0.0f;
        h = 0.0f;
        return;
    }
    float smallest = one > two ? two : one;
    float diff = v - smallest;
    if (diff != 0.0f) {
        // Orange (1, 0.5, 0) has offset 0 and diff 1, so s = 1 and h = 0.5 / 6, about 0.083.
        s = diff / v;
        h = offset + (one - two) / diff;
    } else {
        s = 0.0f;
        h = offset + (one - two);
    }
    h /= 6.0f;
    // Reds leaning to blue come out negative: magenta (1, 0, 1) gives -1/6, which wraps to 5/6.
    if (h < 0.0f) h += 1.0f;
}

}  // namespace

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
    if (s == 0.0f) return {v, v, v, 1.0f};
    if (v == 0.0f) return {0.0f, 0.0f, 0.0f, 1.0f};
    float hSix = h * 6.0f;
    // The sector picks which channels get v, p and the ramp q or u, and t is the position within
    // it. For h = 0.5, sector is 3 and t is 0, so q equals v and full saturation gives cyan.
    int sector = static_cast<int>(std::floor(hSix));
    float t = hSix - static_cast<float>(sector);
    float p = v * (1.0f - s);
    float q = v * (1.0f - s * t);
    float u = v * (1.0f - s * (1.0f - t));
    Color c(0.0f, 0.0f, 0.0f, 1.0f);
    switch (sector) {
        case 0:
        // A hue of exactly 1 lands in sector 6 with t = 0, the same red as hue 0.
        case 6: c.r = v; c.g = u; c.b = p; break;
        case 1: c.r = q; c.g = v; c.b = p; break;
        case 2: c.r = p; c.g = v; c.b = u; break;
        case 3: c.r = p; c.g = q; c.b = v; break;
        case 4: c.r = u; c.g = p; c.b = v; break;
        case 5:
        case -1: c.r = v; c.g = p; c.b = q; break;
        default: break;  // hue outside [-1/6, 7/6]: black, as the engine this mirrors gives
    }
    if (!hdr) {
        c.r = Mathf::Clamp01(c.r);
        c.g = Mathf::Clamp01(c.g);
        c.b = Mathf::Clamp01(c.b);
    }
    return c;
}

void Color::RGBToHSV(Color rgb, float& h, float& s, float& v) {
    // Ties fall through to a later branch, and greys reach the red one, where offset 0 gives them
    // hue 0.
    if (rgb.b > rgb.g && rgb.b > rgb.r) {
        HsvFromDominant(4.0f, rgb.b, rgb.r, rgb.g, h, s, v);
    } else if (rgb.g > rgb.r) {
        HsvFromDominant(2.0f, rgb.g, rgb.b, rgb.r, h, s, v);
    } else {
        HsvFromDominant(0.0f, rgb.r, rgb.g, rgb.b, h, s, v);
    }
}

Color32 Color::ToRGBA32() const { return {ToByte(r), ToByte(g), ToByte(b), ToByte(a)}; }

bool Color::ParseHtmlString(std::string_view text, Color& out) {
    // Cleared first, so each early return below leaves out at clear.
    out = clear();
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    // Alpha starts at 255 and stays so for seven characters, where the loop runs three times; nine
    // characters run it a fourth time and overwrite it.
    std::uint8_t channels[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        auto byte = HexByte(text.substr(1 + i * 2, 2));
        if (!byte) return false;
        channels[i] = *byte;
    }
    out = FromRGBA32(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

}  // namespace engine

// RGBA colours in floats (usually 0..1, unclamped so HDR values survive arithmetic), with the
// conversions game code written for a C#-style engine expects: HSV, 8-bit channels rounded half to
// even, and "#RRGGBB" / "#RRGGBBAA" text. Colour names in text (such as "red") are not parsed.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/math/Mathf.h"

namespace engine {

// A colour as four 8-bit channels.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    friend constexpr bool operator==(Color32, Color32) = default;
};

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    // Not pure yellow: the engine this mirrors uses a warmer (255, 235, 4).
    static constexpr Color yellow() { return {1.0f, 0.921568632f, 0.0156862754f, 1.0f}; }
    static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color grey() { return gray(); }
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    static constexpr Color LerpUnclamped(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    static constexpr Color Lerp(Color a, Color b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

    // h, s and v in 0..1; alpha is 1. With hdr false the channels are clamped to 0..1.
    static Color HSVToRGB(float h, float s, float v, bool hdr = true);
    // h in [0, 1), s and v in 0..1 (v is the largest channel, so above 1 for HDR colours).
    static void RGBToHSV(Color rgb, float& h, float& s, float& v);

    static constexpr Color FromRGBA32(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    static constexpr Color FromRGBA32(Color32 c) { return FromRGBA32(c.r, c.g, c.b, c.a); }
    // Each channel clamped to 0..1, scaled to 255 and rounded half to even.
    Color32 ToRGBA32() const;

    // Accepts exactly "#RRGGBB" or "#RRGGBBAA" (hex digits in either case; alpha 255 when absent).
    // On failure out is set to clear and false is returned.
    static bool ParseHtmlString(std::string_view text, Color& out);

    constexpr Color& operator+=(Color c) { r += c.r; g += c.g; b += c.b; a += c.a; return *this; }
    constexpr Color& operator-=(Color c) { r -= c.r; g -= c.g; b -= c.b; a -= c.a; return *this; }
    constexpr Color& operator*=(Color c) { r *= c.r; g *= c.g; b *= c.b; a *= c.a; return *this; }
    constexpr Color& operator*=(float d) { r *= d; g *= d; b *= d; a *= d; return *this; }
    constexpr Color& operator/=(float d) { r /= d; g /= d; b /= d; a /= d; return *this; }
};

constexpr Color operator+(Color a, Color b) { return a += b; }
constexpr Color operator-(Color a, Color b) { return a -= b; }
constexpr Color operator*(Color a, Color b) { return a *= b; }
constexpr Color operator*(Color a, float d) { return a *= d; }
constexpr Color operator*(float d, Color a) { return a *= d; }
constexpr Color operator/(Color a, float d) { return a /= d; }

// Approximate, as for vectors: equal when the four-channel difference is shorter than 1e-5.
constexpr bool operator==(Color a, Color b) {
    float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < 0.00001f * 0.00001f;
}

}  // namespace engine

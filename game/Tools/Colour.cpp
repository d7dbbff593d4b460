/*
 * Converts colours by stripping markers from the text, then reading each channel as two characters
 * at a fixed offset. Bad input yields zero channels rather than an error.
 */
#include "Tools/Colour.h"

#include <charconv>
#include <cstdio>

namespace {

std::string WithoutMarkers(std::string_view hex) {
    std::string text(hex);
    for (std::string_view marker : {std::string_view("0x"), std::string_view("#")}) {
        // The search resumes at the index just erased, so adjacent markers go too: "##FF8000"
        // becomes "FF8000".
        for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at)) {
            text.erase(at, marker.size());
        }
    }
    return text;
}

// The byte written by the two hex characters at offset; 0 when they are missing or not hex.
float ChannelAt(const std::string& text, std::size_t offset) {
    if (offset + 2 > text.size()) return 0.0f;
    unsigned value = 0;
    const char* first = text.data() + offset;
    const auto [end, error] = std::from_chars(first, first + 2, value, 16);
    // from_chars stops at the first character that is not hex, so "4G" would read as 4; checking
    // the end rejects such half-read pairs.
    if (error != std::errc() || end != first + 2) return 0.0f;
    return static_cast<float>(value) / 255.0f;
}

}  // namespace

engine::Color Colour::HexToColor(std::string_view hex) {
    const std::string text = WithoutMarkers(hex);
    const float alpha = text.size() == 8 ? ChannelAt(text, 6) : 1.0f;
    return {ChannelAt(text, 0), ChannelAt(text, 2), ChannelAt(text, 4), alpha};
}

std::string Colour::ColorToHex(engine::Color32 c) {
    // Eight digits and the terminating null.
    char text[9];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
    return text;
}

engine::Color Colour::RgbToRgba(engine::Color32 c) { return RgbToRgba(c.r, c.g, c.b); }

// Nothing is clamped: an input of 510 gives 2.
engine::Color Colour::RgbToRgba(float r, float g, float b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }

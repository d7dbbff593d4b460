// Colours from and to hex text, and from 0-255 channels.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/math/Color.h"

class Colour {
public:
    Colour() = delete;

    // "RRGGBB" or "RRGGBBAA" in either case, after every "0x" and "#" is removed; alpha is 255
    // unless exactly eight characters remain. A channel whose two characters are missing or not
    // hex reads as 0.
    static engine::Color HexToColor(std::string_view hex);
    // "RRGGBBAA" in upper case.
    static std::string ColorToHex(engine::Color32 c);
    // The channels over 255, opaque: the alpha of c is ignored.
    static engine::Color RgbToRgba(engine::Color32 c);
    static engine::Color RgbToRgba(float r, float g, float b);
};

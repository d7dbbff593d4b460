/*
 * Checks the conversions between hex text, byte colours and float colours, including text that is
 * too short, too long or unreadable. Bytes 0 to 255 map to 0 to 1.
 */
#include "Tools/Colour.h"

#include <gtest/gtest.h>

namespace {

// Compares channel by channel with a small tolerance, since the channels come from divisions by
// 255.
void ExpectColour(engine::Color actual, engine::Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-6f);
    EXPECT_NEAR(actual.g, expected.g, 1e-6f);
    EXPECT_NEAR(actual.b, expected.b, 1e-6f);
    EXPECT_NEAR(actual.a, expected.a, 1e-6f);
}

TEST(Colour, HexToColorReadsChannelsAfterRemovingMarkers) {
    struct Case {
        std::string_view hex;
        engine::Color colour;
    };
    const Case cases[] = {
        {"#FF8000", {1.0f, 128 / 255.0f, 0.0f, 1.0f}},
        {"ff8000", {1.0f, 128 / 255.0f, 0.0f, 1.0f}},
        {"0x336699CC", {0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 0xCC / 255.0f}},
        {"#12#34#56#", {0x12 / 255.0f, 0x34 / 255.0f, 0x56 / 255.0f, 1.0f}},
        // Only exactly eight characters carry an alpha.
        {"#1234567", {0x12 / 255.0f, 0x34 / 255.0f, 0x56 / 255.0f, 1.0f}},
        {"#123456789A", {0x12 / 255.0f, 0x34 / 255.0f, 0x56 / 255.0f, 1.0f}},
        // Missing or unreadable channels are 0.
        {"#FF", {1.0f, 0.0f, 0.0f, 1.0f}},
        {"", {0.0f, 0.0f, 0.0f, 1.0f}},
        {"#GG80F-", {0.0f, 128 / 255.0f, 0.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hex);
        ExpectColour(Colour::HexToColor(c.hex), c.colour);
    }
}

TEST(Colour, ColorToHexWritesFourUpperCaseBytes) {
    EXPECT_EQ(Colour::ColorToHex({255, 128, 0, 10}), "FF80000A");
    EXPECT_EQ(Colour::ColorToHex({0, 0, 0, 0}), "00000000");
    // Eight digits are written, so the alpha of 120 survives the way back. Six digits would return
    // it as 255.
    EXPECT_EQ(Colour::HexToColor(Colour::ColorToHex({18, 52, 86, 120})).ToRGBA32(), (engine::Color32{18, 52, 86, 120}));
}

TEST(Colour, RgbToRgbaIsOpaque) {
    // The alpha of 7 is ignored and comes out as 1, while 51 / 255 gives 0.2. The float overload
    // also takes channels on the 0 to 255 scale, so 127.5 becomes 0.5.
    ExpectColour(Colour::RgbToRgba(engine::Color32{255, 0, 51, 7}), {1.0f, 0.0f, 0.2f, 1.0f});
    ExpectColour(Colour::RgbToRgba(127.5f, 255.0f, 0.0f), {0.5f, 1.0f, 0.0f, 1.0f});
}

}  // namespace
